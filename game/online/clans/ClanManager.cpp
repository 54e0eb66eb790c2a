/*
 * Turns clan operations into backend requests and brings their replies back to the player's card
 * or the console. A public call fills a request, sends it and returns; its reply handler, wrapped
 * by WhileAlive, then updates the card, logs, or sends the next request of a chain. Creating a
 * clan and inviting a player also start coroutines that read lists from the backend: Keep holds
 * their tasks and `calls_` the call objects they wait on. Failed requests end in OnSharedError and
 * leave the card as it was.
 */
#include "game/online/clans/ClanManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/backend/LocalBackendClient.h"
#include "engine/core/Console.h"
#include "game/online/clans/ClanConstants.h"

namespace ClanSystem {

namespace backend = engine::backend;

namespace {

backend::IBackendClient& Backend() { return backend::LocalBackendClient::Current(); }

}  // namespace

ClanManager::ClanManager() : card_(std::make_shared<Card>()) {}

// The members then go in reverse order of declaration: `alive_` first, which cuts off the
// WhileAlive handlers, then the follow-up tasks, and last the call objects those tasks wait on.
ClanManager::~ClanManager() { *alive_ = false; }

// A reply handler that reaches the manager only while it lives.
template <class F>
auto ClanManager::WhileAlive(F f) {
  // A weak pointer, so a waiting handler does not keep the flag itself alive; lock() fails once
  // the manager's `alive_` is destroyed, and the reply is dropped before `f` can touch `this`.
  std::weak_ptr<bool> alive = alive_;
  return [alive, f = std::move(f)](const auto& reply) {
    if (alive.lock()) f(reply);
  };
}

void ClanManager::Keep(engine::Task<> task) {
  // Finished tasks are swept out here, on the next Keep, so the list stays bounded without the
  // coroutines having to remove their own task while they run.
  std::erase_if(followUps_, [](const engine::Task<>& t) { return t.IsCompleted(); });
  if (!task.IsCompleted()) followUps_.push_back(std::move(task));
}

engine::Task<std::shared_ptr<ClanManager::Card>> ClanManager::GetUserClan(std::optional<EntityKey> userEntityKey) {
  auto call = std::make_shared<GetClanAsync>(std::move(userEntityKey));
  // The local `call` keeps this read alive in the coroutine even when a second GetUserClan
  // replaces `clanInitializer`.
  clanInitializer = call;
  std::any result = co_await call->Run();
  // The result must hold exactly this pointer type, even for a null card; any_cast throws
  // std::bad_any_cast on anything else.
  co_return std::any_cast<std::shared_ptr<Card>>(result);
}

engine::Task<> ClanManager::InitializeMyClan() {
  // Taken before the await, because afterwards `this` may be gone and only the coroutine's own
  // locals can be asked.
  std::weak_ptr<bool> alive = alive_;
  std::shared_ptr<Card> card = co_await GetUserClan(std::nullopt);
  // The read outlives a manager that went meanwhile; its card then has no home.
  if (alive.lock()) card_ = std::move(card);
}

void ClanManager::CreateGroup(const ClanSystem::ClanData& data) {
  backend::CreateGroupRequest request;
  request.GroupName = data.WritableDatas.Name;
  // The text travels as a custom tag, and the reply handler holds a copy of the request, so
  // OnCreateGroup can recover it without `data` having to outlive this call.
  request.CustomTags[ClanConstants::CLAN_DATA] = _DataSerializer.Serialize(data);
  Backend().CreateGroup(
      request, WhileAlive([this, request](const backend::CreateGroupResponse& r) { OnCreateGroup(request, r); }),
      OnSharedError);
}

void ClanManager::OnCreateGroup(const backend::CreateGroupRequest& request,
                                const backend::CreateGroupResponse& response) {
  engine::Debug::Log("Group Created: " + response.GroupName + " - " + response.Group.Id);
  // An earlier load may have left the card null.
  if (!card_) card_ = std::make_shared<Card>();
  std::string text;
  if (auto it = request.CustomTags.find(ClanConstants::CLAN_DATA); it != request.CustomTags.end()) text = it->second;
  try {
    card_->ClanData = _DataSerializer.Deserialize(text);
  } catch (const std::exception& e) {
    // The card then keeps its previous clan data, while the name, the id and the follow-up go
    // ahead all the same.
    engine::Debug::LogError(std::string("The created clan's record does not read: ") + e.what());
  }
  card_->ClanName = response.GroupName;
  card_->ClanID = response.Group.Id;
  Keep(FinishCreate(response.Group.Id, std::move(text)));
}

// Both strings are taken by value because the coroutine runs on after the caller's own are gone.
engine::Task<> ClanManager::FinishCreate(std::string groupId, std::string text) {
  // Pins the card of this creation, so the members land on it even if `card_` is replaced during
  // the await.
  std::shared_ptr<Card> card = card_;
  calls_.push_back(std::make_unique<GetClanCitizensAsync>(groupId));
  // The plain pointer stays good when `calls_` grows, since growth moves the unique_ptrs and not
  // the objects they own.
  CloudFunctionBase* members = calls_.back().get();
  std::any list = co_await members->Run();
  // The error is checked before the cast; after a failed read the citizens stay as they were and
  // the clan text is still written below.
  if (!members->lastError()) card->RoleBasedCitizens = std::any_cast<std::vector<backend::EntityMemberRole>>(list);
  // Found by address, as other calls may have come or gone during the await; `members` dangles
  // from here on.
  std::erase_if(calls_, [members](const auto& c) { return c.get() == members; });

  backend::SetObjectsRequest request;
  request.Entity = EntityKeyGenerator::GroupEntityKey(groupId);
  backend::SetObject object;
  object.ObjectName = ClanConstants::CLAN_DATA;
  object.DataObject = std::move(text);
  request.Objects.push_back(std::move(object));
  Backend().SetObjects(request, WhileAlive([](const backend::SetObjectsResponse& r) {
                         engine::Debug::Log("Clan Data(Objects) Saved. Version: " + std::to_string(r.ProfileVersion));
                       }),
                       OnSharedError);
}

void ClanManager::DeleteGroup(const std::string& groupId) {
  backend::DeleteGroupRequest request;
  request.Group = EntityKeyMaker(groupId);
  Backend().DeleteGroup(request, WhileAlive([this, request](const backend::EmptyResponse&) { OnDeleteGroup(request); }),
                        OnSharedError);
}

void ClanManager::OnDeleteGroup(const backend::DeleteGroupRequest& request) {
  engine::Debug::Log("Group Deleted: " + request.Group.Id);
}

void ClanManager::InviteToClan(const EntityKey& playerToInvite) {
  if (!card_ || card_->ClanData.Type == ClanType::Closed) return;
  // An unset list means the invitations are unknown, not that there are none, so the duplicate
  // check is skipped and the request goes out.
  if (card_->ClanInvitations) {
    for (const auto& invitation : *card_->ClanInvitations) {
      if (invitation.InvitedEntity.Key == playerToInvite) return;
    }
  }
  backend::InviteToGroupRequest request;
  request.Group = EntityKeyGenerator::GroupEntityKey(card_->ClanID);
  request.Entity = playerToInvite;
  Backend().InviteToGroup(request, WhileAlive([this](const backend::InviteToGroupResponse& r) { OnInvite(r); }),
                          OnSharedError);
}

// Adds the new invitation at once, with role and invitee only, so that a repeated InviteToClan for
// the same player is refused before the reload arrives. The reload then replaces the whole list
// with the backend's.
void ClanManager::OnInvite(const backend::InviteToGroupResponse& response) {
  if (!card_) return;
  if (!card_->ClanInvitations) card_->ClanInvitations.emplace();
  backend::GroupInvitation local;
  local.RoleId = response.RoleId;
  local.InvitedEntity = response.InvitedEntity;
  card_->ClanInvitations->push_back(std::move(local));
  Keep(ReloadInvitations(response.Group));
}

engine::Task<> ClanManager::ReloadInvitations(backend::EntityKey group) {
  std::shared_ptr<Card> card = card_;
  calls_.push_back(std::make_unique<GetClanInvitationsAsync>(std::move(group)));
  CloudFunctionBase* call = calls_.back().get();
  std::any list = co_await call->Run();
  // A failed reload keeps the local entry rather than dropping every invitation.
  if (!call->lastError()) card->ClanInvitations = std::any_cast<std::vector<backend::GroupInvitation>>(list);
  std::erase_if(calls_, [call](const auto& c) { return c.get() == call; });
}

void ClanManager::ApplyToGroup(const std::string& groupId, const EntityKey& entityKey) {
  backend::ApplyToGroupRequest request;
  request.Entity = entityKey;
  request.Group = EntityKeyMaker(groupId);
  Backend().ApplyToGroup(
      request, WhileAlive([this, request](const backend::ApplyToGroupResponse&) { OnApply(request); }), OnSharedError);
}

// Second step of joining: the application that just went through is accepted straight away by this
// same client, and OnAcceptApplication logs the outcome.
void ClanManager::OnApply(const backend::ApplyToGroupRequest& application) {
  backend::AcceptGroupApplicationRequest request;
  // The key is optional in an application but required in an acceptance. ApplyToGroup sets it, so
  // the blank key arises only for an application built elsewhere.
  request.Entity = application.Entity.value_or(EntityKey{});
  request.Group = application.Group;
  Backend().AcceptGroupApplication(
      request, WhileAlive([this, request](const backend::EmptyResponse&) { OnAcceptApplication(request); }),
      OnSharedError);
}

void ClanManager::OnAcceptApplication(const backend::AcceptGroupApplicationRequest& request) {
  engine::Debug::Log("Entity Added to Group: " + request.Entity.Id + " to " + request.Group.Id);
}

void ClanManager::OnAcceptInvite(const backend::AcceptGroupInvitationRequest& request) {
  engine::Debug::Log("Entity Added to Group: " + (request.Entity ? request.Entity->Id : std::string()) + " to " +
                     request.Group.Id);
}

void ClanManager::KickMember(const std::string& groupId, const EntityKey& entityKey) {
  backend::RemoveMembersRequest request;
  request.Group = EntityKeyMaker(groupId);
  request.Members.push_back(entityKey);
  Backend().RemoveMembers(
      request, WhileAlive([this, request](const backend::EmptyResponse&) { OnKickMembers(request); }), OnSharedError);
}

void ClanManager::OnKickMembers(const backend::RemoveMembersRequest& request) {
  // Indexing an empty list would be undefined behaviour, hence the check; KickMember itself puts
  // in exactly one member.
  engine::Debug::Log("Entity kicked from Group: " + (request.Members.empty() ? std::string() : request.Members[0].Id) +
                     " to " + request.Group.Id);
}

// Static and free of manager state, so requests pass it without WhileAlive and an error is still
// logged after the manager has gone.
void ClanManager::OnSharedError(const backend::PlayFabError& error) {
  engine::Debug::LogError(error.GenerateErrorReport());
}

}  // namespace ClanSystem
