// The backend's group and entity-object requests and results, by the field
// names they travel under (as BackendTypes.h: requests in field order, results
// read whatever the case of their names).
//
// An entity is {Id, Type}: a player is {account id, "title_player_account"}, a
// group {group id, "group"}; a key without a type in a group field counts as a
// group's.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"

namespace engine::backend {

struct EntityKey {
  std::string Id;
  std::optional<std::string> Type;

  void FromJson(const Json& json);
  Json ToJson() const;
  bool operator==(const EntityKey&) const = default;
};

// An entity with the keys of those it belongs to (a player's title, ...).
struct EntityWithLineage {
  EntityKey Key;
  std::map<std::string, EntityKey> Lineage;

  void FromJson(const Json& json);
};

// One role of a group and its members.
struct EntityMemberRole {
  std::string RoleId;
  std::string RoleName;
  std::vector<EntityWithLineage> Members;

  void FromJson(const Json& json);
};

struct GroupRole {
  std::string RoleId;
  std::string RoleName;

  void FromJson(const Json& json);
};

struct GroupWithRoles {
  EntityKey Group;
  std::string GroupName;
  int ProfileVersion = 0;
  std::vector<GroupRole> Roles;

  void FromJson(const Json& json);
};

// An open invitation; `Expires` is UTC in ISO form.
struct GroupInvitation {
  std::string Expires;
  EntityKey Group;
  EntityWithLineage InvitedByEntity;
  EntityWithLineage InvitedEntity;
  std::string RoleId;

  void FromJson(const Json& json);
};

// A player's public profile as the entity service gives it.
struct EntityProfileBody {
  EntityKey Entity;
  std::optional<std::string> DisplayName;

  void FromJson(const Json& json);
};

// A reply that carries nothing.
struct EmptyResponse {
  void FromJson(const Json&) {}
};

// ---- groups ----

struct CreateGroupRequest {
  // Unset: the group is the calling player's.
  std::optional<EntityKey> Entity;
  std::string GroupName;
  std::map<std::string, std::string> CustomTags;

  Json ToJson() const;
};

struct CreateGroupResponse {
  std::string AdminRoleId;
  std::string Created;
  EntityKey Group;
  std::string GroupName;
  std::string MemberRoleId;
  int ProfileVersion = 0;
  std::map<std::string, std::string> Roles;

  void FromJson(const Json& json);
};

struct DeleteGroupRequest {
  EntityKey Group;

  Json ToJson() const;
};

struct InviteToGroupRequest {
  EntityKey Group;
  EntityKey Entity;
  bool AutoAcceptOutstandingApplication = false;
  std::optional<std::string> RoleId;

  Json ToJson() const;
};

struct InviteToGroupResponse {
  std::string Expires;
  EntityKey Group;
  EntityWithLineage InvitedByEntity;
  EntityWithLineage InvitedEntity;
  std::string RoleId;

  void FromJson(const Json& json);
};

struct AcceptGroupInvitationRequest {
  EntityKey Group;
  // Unset: the calling player.
  std::optional<EntityKey> Entity;

  Json ToJson() const;
};

struct ApplyToGroupRequest {
  EntityKey Group;
  std::optional<EntityKey> Entity;
  bool AutoAcceptOutstandingInvite = false;

  Json ToJson() const;
};

struct ApplyToGroupResponse {
  EntityWithLineage Entity;
  std::string Expires;
  EntityKey Group;

  void FromJson(const Json& json);
};

struct AcceptGroupApplicationRequest {
  EntityKey Group;
  EntityKey Entity;

  Json ToJson() const;
};

struct RemoveMembersRequest {
  EntityKey Group;
  std::vector<EntityKey> Members;
  std::optional<std::string> RoleId;

  Json ToJson() const;
};

struct ListMembershipRequest {
  // Unset: the calling player.
  std::optional<EntityKey> Entity;

  Json ToJson() const;
};

struct ListMembershipResponse {
  std::vector<GroupWithRoles> Groups;

  void FromJson(const Json& json);
};

struct ListGroupMembersRequest {
  EntityKey Group;

  Json ToJson() const;
};

struct ListGroupMembersResponse {
  std::vector<EntityMemberRole> Members;

  void FromJson(const Json& json);
};

struct ListGroupInvitationsRequest {
  EntityKey Group;

  Json ToJson() const;
};

struct ListGroupInvitationsResponse {
  std::vector<GroupInvitation> Invitations;

  void FromJson(const Json& json);
};

// ---- entity objects ----

struct ObjectResult {
  std::string ObjectName;
  // The object's data when it is a JSON string; unset for any other kind.
  std::optional<std::string> DataObject;
  // The data as JSON text, whatever its kind ("null" for none).
  std::string DataObjectJson = "null";

  void FromJson(const Json& json);
};

struct GetObjectsRequest {
  EntityKey Entity;
  std::optional<bool> EscapeObject;

  Json ToJson() const;
};

struct GetObjectsResponse {
  EntityKey Entity;
  std::map<std::string, ObjectResult> Objects;
  int ProfileVersion = 0;

  void FromJson(const Json& json);
};

struct SetObject {
  std::string ObjectName;
  // Sent as a JSON string.
  std::optional<std::string> DataObject;
  bool DeleteObject = false;

  Json ToJson() const;
};

struct SetObjectsRequest {
  EntityKey Entity;
  std::optional<int> ExpectedProfileVersion;
  std::vector<SetObject> Objects;

  Json ToJson() const;
};

struct SetObjectInfo {
  std::string ObjectName;
  std::string SetResult;

  void FromJson(const Json& json);
};

struct SetObjectsResponse {
  int ProfileVersion = 0;
  std::vector<SetObjectInfo> SetResults;

  void FromJson(const Json& json);
};

}  // namespace engine::backend
