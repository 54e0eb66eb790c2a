// The player's clan: creates, deletes, joins and manages clans as backend
// groups (the group object "ClanData" holds the clan text) and keeps the
// outcome on the player's clan card. Requests return at once; their replies
// arrive on later frames and end with the manager.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/backend/GroupTypes.h"
#include "engine/core/Component.h"
#include "game/online/clans/ClanCalls.h"
#include "game/online/clans/ClanDataSerializer.h"
#include "game/online/clans/ClanIDCard.h"

namespace ClanSystem {

class ClanManager final : public engine::MonoBehaviour {
 public:
  using Card = ClanSystem::ClanIDCard;
  using EntityKey = engine::backend::EntityKey;

  ClanManager();
  ~ClanManager() override;

  // The card of the entity's first group (the caller's without a key); null
  // when it is in none or the read failed.
  engine::Task<std::shared_ptr<Card>> GetUserClan(std::optional<EntityKey> userEntityKey);
  // Loads the player's own clan into the card (null when it has none).
  engine::Task<> InitializeMyClan();

  void CreateGroup(const ClanSystem::ClanData& data);
  void DeleteGroup(const std::string& groupId);
  void InviteToClan(const EntityKey& playerToInvite);
  void ApplyToGroup(const std::string& groupId, const EntityKey& entityKey);
  void KickMember(const std::string& groupId, const EntityKey& entityKey);

  // The player's clan card; empty at first, null after a failed load.
  const std::shared_ptr<Card>& ClanIDCard() const { return card_; }
  void SetClanIDCard(std::shared_ptr<Card> card) { card_ = std::move(card); }

  // A group key with the id alone.
  static EntityKey EntityKeyMaker(const std::string& entityId) { return EntityKey{entityId, std::nullopt}; }

  // The reply handlers.
  void OnCreateGroup(const engine::backend::CreateGroupRequest& request,
                     const engine::backend::CreateGroupResponse& response);
  void OnDeleteGroup(const engine::backend::DeleteGroupRequest& request);
  void OnInvite(const engine::backend::InviteToGroupResponse& response);
  void OnAcceptInvite(const engine::backend::AcceptGroupInvitationRequest& request);
  void OnApply(const engine::backend::ApplyToGroupRequest& request);
  void OnAcceptApplication(const engine::backend::AcceptGroupApplicationRequest& request);
  void OnKickMembers(const engine::backend::RemoveMembersRequest& request);
  // Writes the service's error report as an error on the engine console.
  static void OnSharedError(const engine::backend::PlayFabError& error);

  // The last clan read (GetUserClan). Each read keeps its own call object
  // until it has ended, so a second read does not strand the first.
  std::shared_ptr<GetClanAsync> clanInitializer;

 private:
  engine::Task<> FinishCreate(std::string groupId, std::string text);
  engine::Task<> ReloadInvitations(engine::backend::EntityKey group);
  template <class F>
  auto WhileAlive(F f);
  void Keep(engine::Task<> task);

  ClanDataSplitSerializer _DataSerializer;
  std::shared_ptr<Card> card_;
  // Follow-up reads of the replies, owned here so they end with the manager.
  std::vector<std::unique_ptr<CloudFunctionBase>> calls_;
  std::vector<engine::Task<>> followUps_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ClanSystem
