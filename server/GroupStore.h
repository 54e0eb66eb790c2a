// What the service keeps of groups (clans): the groups, their members by role,
// open applications and invitations, and the groups' entity objects. Part of
// the same transaction as the rest of the store (StoreTx::Groups).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct Group {
  std::string id;  // 16 hex characters
  std::string name;
  std::int64_t created = 0;
  std::int64_t profileVersion = 0;
};

struct GroupMember {
  std::int64_t accountSeq = 0;
  std::string accountId;
  std::string role;  // "admins" or "members"
};

struct GroupInvite {
  std::int64_t invitedSeq = 0;
  std::string invitedId;
  std::int64_t inviterSeq = 0;
  std::string inviterId;
  std::string role;
  std::int64_t expires = 0;
};

class GroupStoreTx {
 public:
  virtual ~GroupStoreTx() = default;

  // False when the id is taken.
  virtual bool CreateGroup(const Group& group) = 0;
  virtual std::optional<Group> GroupById(const std::string& id) = 0;
  // The group with its members, applications, invitations and objects.
  virtual void DeleteGroup(const std::string& id) = 0;
  // The version after one more write of the group's objects.
  virtual std::int64_t RaiseProfileVersion(const std::string& id) = 0;

  virtual void AddMember(const std::string& groupId, std::int64_t seq, const std::string& role) = 0;
  virtual void RemoveMember(const std::string& groupId, std::int64_t seq) = 0;
  virtual void SetRole(const std::string& groupId, std::int64_t seq, const std::string& role) = 0;
  // In joining order.
  virtual std::vector<GroupMember> Members(const std::string& groupId) = 0;
  virtual std::optional<std::string> RoleOf(const std::string& groupId, std::int64_t seq) = 0;
  // The groups the account is a member of, in joining order.
  virtual std::vector<Group> GroupsOf(std::int64_t seq) = 0;

  virtual void SetApplication(const std::string& groupId, std::int64_t seq, std::int64_t expires) = 0;
  // The unexpired application's expiry.
  virtual std::optional<std::int64_t> Application(const std::string& groupId, std::int64_t seq, std::int64_t now) = 0;
  virtual void DropApplication(const std::string& groupId, std::int64_t seq) = 0;

  virtual void SetInvitation(const std::string& groupId, std::int64_t invitedSeq, std::int64_t inviterSeq,
                             const std::string& role, std::int64_t expires) = 0;
  virtual std::optional<GroupInvite> Invitation(const std::string& groupId, std::int64_t invitedSeq,
                                                std::int64_t now) = 0;
  virtual void DropInvitation(const std::string& groupId, std::int64_t invitedSeq) = 0;
  // The unexpired ones, oldest first.
  virtual std::vector<GroupInvite> Invitations(const std::string& groupId, std::int64_t now) = 0;

  // Object name to its data as JSON text.
  virtual std::map<std::string, std::string> Objects(const std::string& groupId) = 0;
  virtual std::optional<std::string> Object(const std::string& groupId, const std::string& name) = 0;
  virtual void SetObject(const std::string& groupId, const std::string& name, const std::string& json) = 0;
  virtual void DeleteObject(const std::string& groupId, const std::string& name) = 0;
};

}  // namespace server
