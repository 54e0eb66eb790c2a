// The player's clan card: the group's id and name, its clan record, its
// members by role and its open invitations.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/GroupTypes.h"
#include "game/online/clans/ClanData.h"

namespace ClanSystem {

class ClanIDCard {
 public:
  ClanIDCard() = default;
  ClanIDCard(std::string clanId, std::string clanName, ClanSystem::ClanData clanData,
             std::optional<std::vector<engine::backend::EntityMemberRole>> roleBasedCitizens,
             std::optional<std::vector<engine::backend::GroupInvitation>> clanInvitations)
      : ClanID(std::move(clanId)),
        ClanName(std::move(clanName)),
        ClanData(std::move(clanData)),
        RoleBasedCitizens(std::move(roleBasedCitizens)),
        ClanInvitations(std::move(clanInvitations)) {}

  std::string ClanID;
  std::string ClanName;
  ClanSystem::ClanData ClanData;
  // Unset when not loaded (a failed members or invitations read).
  std::optional<std::vector<engine::backend::EntityMemberRole>> RoleBasedCitizens;
  std::optional<std::vector<engine::backend::GroupInvitation>> ClanInvitations;
  // Nothing fills it yet.
  std::vector<engine::backend::EntityProfileBody> CitizenProfiles;

  // Every member's key, role by role in list order, members in order.
  std::vector<engine::backend::EntityKey> CitizenKeys() const;
  bool CanInviteToClan() const { return ClanData.Type != ClanType::Closed; }
  bool CanApplyToJoin() const { return ClanData.Type == ClanType::AnyoneCanJoin; }
};

// The keys the clan requests use.
struct EntityKeyGenerator {
  static constexpr const char* GroupType = "group";
  static constexpr const char* PlayerType = "title_player_account";
  static engine::backend::EntityKey GroupEntityKey(const std::string& id) { return {id, std::string(GroupType)}; }
  static engine::backend::EntityKey PlayerEntityKey(const std::string& id) { return {id, std::string(PlayerType)}; }
};

}  // namespace ClanSystem
