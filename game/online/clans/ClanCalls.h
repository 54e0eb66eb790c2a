// The call objects that read a clan: each sends one group or entity-object
// request and waits for its own reply. Run yields the Result below; a failed
// call yields the empty one (no card, no list, the empty record).
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/backend/GroupTypes.h"
#include "game/online/clans/ClanDataSerializer.h"
#include "game/online/clans/ClanIDCard.h"
#include "game/online/cloud/CloudFunctionBase.h"

namespace ClanSystem {

using PlayFabSystems::Cloud::CloudFunctionBase;
using PlayFabSystems::Cloud::PlayFabResultCommon;

// The record of a group's "ClanData" object; Result is a ClanData.
class GetClanDataAsync : public CloudFunctionBase {
 public:
  explicit GetClanDataAsync(const std::string& groupId);
  explicit GetClanDataAsync(engine::backend::EntityKey entityKey) : entityKey_(std::move(entityKey)) {}

  std::any Result() const override { return data_; }
  engine::Task<std::any> Run() override;
  void Succeed(const PlayFabResultCommon& result) override;

 private:
  engine::backend::EntityKey entityKey_;
  ClanDataSplitSerializer serializer_;
  ClanData data_;
};

// A group's members by role; Result is a std::vector<EntityMemberRole>.
class GetClanCitizensAsync : public CloudFunctionBase {
 public:
  explicit GetClanCitizensAsync(const std::string& groupId);

  std::any Result() const override { return members_; }
  engine::Task<std::any> Run() override;
  void Succeed(const PlayFabResultCommon& result) override;

 private:
  engine::backend::EntityKey groupKey_;
  std::vector<engine::backend::EntityMemberRole> members_;
};

// A group's open invitations; Result is a std::vector<GroupInvitation>.
class GetClanInvitationsAsync : public CloudFunctionBase {
 public:
  explicit GetClanInvitationsAsync(const std::string& groupId);
  explicit GetClanInvitationsAsync(engine::backend::EntityKey groupKey) : groupKey_(std::move(groupKey)) {}

  std::any Result() const override { return invitations_; }
  engine::Task<std::any> Run() override;
  void Succeed(const PlayFabResultCommon& result) override;

 private:
  engine::backend::EntityKey groupKey_;
  std::vector<engine::backend::GroupInvitation> invitations_;
};

// The first group of an entity (the caller without a key), read whole: its
// record, members and invitations. Result is a std::shared_ptr<ClanIDCard>,
// null when the entity is in no group or the read failed.
class GetClanAsync : public CloudFunctionBase {
 public:
  explicit GetClanAsync(std::optional<engine::backend::EntityKey> entityKey) : entityKey_(std::move(entityKey)) {}

  std::any Result() const override { return card_; }
  engine::Task<std::any> Run() override;
  void Succeed(const PlayFabResultCommon& result) override;

 private:
  engine::Task<> LoadGroup(std::string clanId, std::string clanName);

  std::optional<engine::backend::EntityKey> entityKey_;
  std::shared_ptr<ClanIDCard> card_;
  std::unique_ptr<GetClanDataAsync> data_;
  std::unique_ptr<GetClanCitizensAsync> citizens_;
  std::unique_ptr<GetClanInvitationsAsync> invitations_;
  engine::Task<> loading_;
};

}  // namespace ClanSystem
