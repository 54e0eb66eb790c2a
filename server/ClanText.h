// The clan text a group's "ClanData" object holds, as far as the service
// needs it: whether it reads as a clan record, its name and its joining type.
// The service stands apart from the game, so it reads the text itself, to the
// same rules as the game's reader:
//   Name#Title#Description#Motto/Trophies#TownHall/Location/Language/Type/
//   Frequency#PublicWarLog/Pattern#Background
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

enum class ClanJoinType : std::int32_t { InviteOnly = 0, AnyoneCanJoin = 1, Closed = 2 };

struct ClanText {
  std::string name;
  ClanJoinType type = ClanJoinType::InviteOnly;
};

// Nullopt when the text does not read as a clan record; `problem` says why.
std::optional<ClanText> ReadClanText(std::string_view text, std::string* problem = nullptr);

}  // namespace server
