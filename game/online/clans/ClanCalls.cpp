/*
 * Reads a clan from the backend through call objects that share one pattern: Run sends the request
 * with handlers for success and failure, waits in CloudFunctionBase::Run, then returns Result.
 * Succeed stores the part of the reply that Result hands out, and must do so before it completes
 * the call. GetClanAsync builds on the others: its membership reply starts LoadGroup, which runs
 * three group calls and completes the outer call only once the card is built.
 */
#include "game/online/clans/ClanCalls.h"

#include <exception>

#include "engine/backend/LocalBackendClient.h"
#include "game/core/logging/LogSystem.h"
#include "game/online/clans/ClanConstants.h"

namespace ClanSystem {

namespace {

engine::backend::IBackendClient& Backend() { return engine::backend::LocalBackendClient::Current(); }

}  // namespace

// An unset member list gives no keys, just as roles without members do; a caller that must tell
// the two apart has to look at RoleBasedCitizens. The keys follow the order of the roles, and a
// member listed under two roles appears twice.
std::vector<engine::backend::EntityKey> ClanIDCard::CitizenKeys() const {
  std::vector<engine::backend::EntityKey> keys;
  if (!RoleBasedCitizens) return keys;
  for (const auto& role : *RoleBasedCitizens)
    for (const auto& member : role.Members) keys.push_back(member.Key);
  return keys;
}

GetClanDataAsync::GetClanDataAsync(const std::string& groupId)
    : entityKey_(EntityKeyGenerator::GroupEntityKey(groupId)) {}

engine::Task<std::any> GetClanDataAsync::Run() {
  engine::backend::GetObjectsRequest request;
  request.Entity = entityKey_;
  Backend().GetObjects(request, SucceedHandler<engine::backend::GetObjectsResponse>(), ErrorHandler());
  co_await CloudFunctionBase::Run();
  co_return Result();
}

// A reply alone is not a success here: the object must exist, hold text and parse. Each check that
// fails only sets the message, and all of them end in the one failure path at the bottom.
void GetClanDataAsync::Succeed(const PlayFabResultCommon& result) {
  std::string problem = "the reply has no objects";
  if (const auto* reply = std::any_cast<engine::backend::GetObjectsResponse>(&result)) {
    auto it = reply->Objects.find(ClanConstants::CLAN_DATA);
    if (it == reply->Objects.end()) {
      problem = "the group has no ClanData object";
    } else if (!it->second.DataObject) {
      problem = "the ClanData object is not text";
    } else {
      try {
        data_ = serializer_.Deserialize(*it->second.DataObject);
        // The record is stored by now, so the Run that this completion wakes finds it in Result.
        CloudFunctionBase::Succeed(result);
        return;
      } catch (const std::exception& e) {
        problem = std::string("the ClanData text does not read: ") + e.what();
      }
    }
  }
  // Drops any record from an earlier run, so that Result is the empty one after a failure.
  data_ = ClanData{};
  Core::LogSystem::LogError("PlayFab",
                            "Cloud function execution failed. \n The clan data could not be read: " + problem);
  (void)functionExecuted.TrySetResult(false);
}

GetClanCitizensAsync::GetClanCitizensAsync(const std::string& groupId)
    : groupKey_(EntityKeyGenerator::GroupEntityKey(groupId)) {}

engine::Task<std::any> GetClanCitizensAsync::Run() {
  engine::backend::ListGroupMembersRequest request;
  request.Group = groupKey_;
  Backend().ListGroupMembers(request, SucceedHandler<engine::backend::ListGroupMembersResponse>(), ErrorHandler());
  co_await CloudFunctionBase::Run();
  co_return Result();
}

void GetClanCitizensAsync::Succeed(const PlayFabResultCommon& result) {
  if (const auto* reply = std::any_cast<engine::backend::ListGroupMembersResponse>(&result)) members_ = reply->Members;
  CloudFunctionBase::Succeed(result);
}

GetClanInvitationsAsync::GetClanInvitationsAsync(const std::string& groupId)
    : groupKey_(EntityKeyGenerator::GroupEntityKey(groupId)) {}

engine::Task<std::any> GetClanInvitationsAsync::Run() {
  engine::backend::ListGroupInvitationsRequest request;
  request.Group = groupKey_;
  Backend().ListGroupInvitations(request, SucceedHandler<engine::backend::ListGroupInvitationsResponse>(),
                                 ErrorHandler());
  co_await CloudFunctionBase::Run();
  co_return Result();
}

void GetClanInvitationsAsync::Succeed(const PlayFabResultCommon& result) {
  if (const auto* reply = std::any_cast<engine::backend::ListGroupInvitationsResponse>(&result))
    invitations_ = reply->Invitations;
  CloudFunctionBase::Succeed(result);
}

engine::Task<std::any> GetClanAsync::Run() {
  engine::backend::ListMembershipRequest request;
  request.Entity = entityKey_;
  Backend().ListMembership(request, SucceedHandler<engine::backend::ListMembershipResponse>(), ErrorHandler());
  co_await CloudFunctionBase::Run();
  co_return Result();
}

void GetClanAsync::Succeed(const PlayFabResultCommon& result) {
  // The pointer form of any_cast gives null for a reply of another type instead of throwing, and
  // the check below treats that like an empty list.
  const auto* reply = std::any_cast<engine::backend::ListMembershipResponse>(&result);
  if (!reply || reply->Groups.empty()) {
    // In no clan: a failure without a card, not an empty success. Being in
    // none is common, so it is no error.
    card_.reset();
    Core::LogSystem::Log("PlayFab", "The player is in no clan.");
    (void)functionExecuted.TrySetResult(false);
    return;
  }
  const auto& group = reply->Groups.front();
  // The call is not completed here, so Run keeps waiting until LoadGroup finishes. The task is
  // kept in a member because nothing awaits it.
  loading_ = LoadGroup(group.Group.Id, group.GroupName);
}

// The texts are taken by value: the coroutine outlives the reply they come from, and references
// into it would dangle after the first wait.
engine::Task<> GetClanAsync::LoadGroup(std::string clanId, std::string clanName) {
  data_ = std::make_unique<GetClanDataAsync>(clanId);
  citizens_ = std::make_unique<GetClanCitizensAsync>(clanId);
  invitations_ = std::make_unique<GetClanInvitationsAsync>(EntityKeyGenerator::GroupEntityKey(clanId));
  // All three are in flight together; each keeps its own completion.
  engine::Task<std::any> data = data_->Run();
  engine::Task<std::any> citizens = citizens_->Run();
  engine::Task<std::any> invitations = invitations_->Run();
  // The order of these waits does not matter to the result, since the card needs all three
  // replies.
  co_await data;
  co_await citizens;
  co_await invitations;
  // A failed read leaves its part of the card unset; the record is then empty.
  std::optional<std::vector<engine::backend::EntityMemberRole>> members;
  // An unset list means the read failed, while a set but empty one means the group has no entries.
  if (!citizens_->lastError())
    members = std::any_cast<std::vector<engine::backend::EntityMemberRole>>(citizens_->Result());
  std::optional<std::vector<engine::backend::GroupInvitation>> open;
  if (!invitations_->lastError())
    open = std::any_cast<std::vector<engine::backend::GroupInvitation>>(invitations_->Result());
  // The record needs no error check: Result holds a ClanData even after a failed read, so this
  // cast succeeds.
  card_ = std::make_shared<ClanIDCard>(clanId, clanName, std::any_cast<ClanData>(data_->Result()), std::move(members),
                                       std::move(open));
  // The base version is named on purpose. The override of this class would find no membership
  // reply in the empty value, drop the new card and report failure.
  CloudFunctionBase::Succeed(std::any());
}

}  // namespace ClanSystem
