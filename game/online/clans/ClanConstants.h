// The fixed texts of a clan as a backend group.
#pragma once

namespace ClanSystem {

struct ClanConstants {
  // The group object that holds the clan text.
  static constexpr const char* CLAN_DATA = "ClanData";
  // The role names of a group.
  static constexpr const char* ADMIN_KEY = "admins";
  static constexpr const char* PLEB_KEY = "members";
};

}  // namespace ClanSystem
