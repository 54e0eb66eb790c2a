/*
 * Turns group and entity-object requests into JSON and fills results from it, with the nested
 * types handled by their own ToJson and FromJson or through the shared readers. Reading goes field
 * by field into the existing object, so a reused result can keep old values where the reply lacks
 * them; ObjectResult clears its data first. On the writing side an unset optional is sent as an
 * explicit null rather than left out, while empty lists and maps are sent as empty JSON
 * containers.
 */
#include "engine/backend/GroupTypes.h"

#include "engine/backend/RecordMaps.h"
#include "engine/platform/Json.h"
#include "engine/platform/JsonIgnoreCase.h"

namespace engine::backend {

using detail::ReadMapIgnoreCase;
using json::ReadIgnoreCase;

namespace {

// Keeps three cases apart for the caller: a missing or null property leaves `out` as it was, and a
// present one replaces it. The text is read into a local first, so `out` is not half changed if
// the read throws.
void ReadOptionalText(const Json& obj, std::string_view key, std::optional<std::string>& out) {
  const Json* value = json::FindIgnoreCase(obj, key);
  if (!value || value->is_null()) return;
  std::string text;
  ReadIgnoreCase(obj, key, text);
  out = std::move(text);
}

// For requests where the key may be left unset; those with a plain EntityKey call its ToJson()
// directly and so always send an object.
Json KeyOrNull(const std::optional<EntityKey>& key) { return key ? key->ToJson() : Json(nullptr); }

}  // namespace

void EntityKey::FromJson(const Json& json) {
  ReadIgnoreCase(json, "Id", Id);
  // Stays unset when the reply gives no type, which operator== treats as different from any type
  // that is given, even an empty one.
  ReadOptionalText(json, "Type", Type);
}

Json EntityKey::ToJson() const {
  Json j = Json::object();
  j["Id"] = Id;
  j["Type"] = Type ? Json(*Type) : Json(nullptr);
  return j;
}

void EntityWithLineage::FromJson(const Json& json) {
  ReadIgnoreCase(json, "Key", Key);
  // Lineage is a JSON object keyed by name, hence the map reader; lists such as Members below go
  // through the plain one.
  ReadMapIgnoreCase(json, "Lineage", Lineage);
}

void EntityMemberRole::FromJson(const Json& json) {
  ReadIgnoreCase(json, "RoleId", RoleId);
  ReadIgnoreCase(json, "RoleName", RoleName);
  ReadIgnoreCase(json, "Members", Members);
}

void GroupRole::FromJson(const Json& json) {
  ReadIgnoreCase(json, "RoleId", RoleId);
  ReadIgnoreCase(json, "RoleName", RoleName);
}

void GroupWithRoles::FromJson(const Json& json) {
  ReadIgnoreCase(json, "Group", Group);
  ReadIgnoreCase(json, "GroupName", GroupName);
  ReadIgnoreCase(json, "ProfileVersion", ProfileVersion);
  ReadIgnoreCase(json, "Roles", Roles);
}

void GroupInvitation::FromJson(const Json& json) {
  ReadIgnoreCase(json, "Expires", Expires);
  ReadIgnoreCase(json, "Group", Group);
  ReadIgnoreCase(json, "InvitedByEntity", InvitedByEntity);
  ReadIgnoreCase(json, "InvitedEntity", InvitedEntity);
  ReadIgnoreCase(json, "RoleId", RoleId);
}

void EntityProfileBody::FromJson(const Json& json) {
  ReadIgnoreCase(json, "Entity", Entity);
  // A profile without a name leaves this unset, so callers can tell it from a name that was given.
  ReadOptionalText(json, "DisplayName", DisplayName);
}

Json CreateGroupRequest::ToJson() const {
  // Starts as an object so that a request without tags sends {} and not null.
  Json tags = Json::object();
  for (const auto& [key, value] : CustomTags) tags[key] = value;
  Json j = Json::object();
  j["CustomTags"] = std::move(tags);
  j["Entity"] = KeyOrNull(Entity);
  j["GroupName"] = GroupName;
  return j;
}

void CreateGroupResponse::FromJson(const Json& json) {
  ReadIgnoreCase(json, "AdminRoleId", AdminRoleId);
  ReadIgnoreCase(json, "Created", Created);
  ReadIgnoreCase(json, "Group", Group);
  ReadIgnoreCase(json, "GroupName", GroupName);
  ReadIgnoreCase(json, "MemberRoleId", MemberRoleId);
  ReadIgnoreCase(json, "ProfileVersion", ProfileVersion);
  // Here the roles are a map of texts, unlike GroupWithRoles, where the same property name is a
  // list of role objects.
  ReadMapIgnoreCase(json, "Roles", Roles);
}

// The doubled braces matter: the inner pair begins with a string, so the JSON library builds an
// object with one member, {"Group": {...}}, rather than an array.
Json DeleteGroupRequest::ToJson() const { return Json{{"Group", Group.ToJson()}}; }

Json InviteToGroupRequest::ToJson() const {
  Json j = Json::object();
  j["AutoAcceptOutstandingApplication"] = AutoAcceptOutstandingApplication;
  // Entity is not optional here, so a key that was never filled in is still sent, as
  // {"Id":"","Type":null}.
  j["Entity"] = Entity.ToJson();
  j["Group"] = Group.ToJson();
  j["RoleId"] = RoleId ? Json(*RoleId) : Json(nullptr);
  return j;
}

void InviteToGroupResponse::FromJson(const Json& json) {
  ReadIgnoreCase(json, "Expires", Expires);
  ReadIgnoreCase(json, "Group", Group);
  ReadIgnoreCase(json, "InvitedByEntity", InvitedByEntity);
  ReadIgnoreCase(json, "InvitedEntity", InvitedEntity);
  ReadIgnoreCase(json, "RoleId", RoleId);
}

Json AcceptGroupInvitationRequest::ToJson() const {
  // Both inner lists are pairs led by a string, so this too becomes an object, with two members.
  return Json{{"Entity", KeyOrNull(Entity)}, {"Group", Group.ToJson()}};
}

Json ApplyToGroupRequest::ToJson() const {
  Json j = Json::object();
  j["AutoAcceptOutstandingInvite"] = AutoAcceptOutstandingInvite;
  j["Entity"] = KeyOrNull(Entity);
  j["Group"] = Group.ToJson();
  return j;
}

void ApplyToGroupResponse::FromJson(const Json& json) {
  ReadIgnoreCase(json, "Entity", Entity);
  ReadIgnoreCase(json, "Expires", Expires);
  ReadIgnoreCase(json, "Group", Group);
}

Json AcceptGroupApplicationRequest::ToJson() const {
  return Json{{"Entity", Entity.ToJson()}, {"Group", Group.ToJson()}};
}

Json RemoveMembersRequest::ToJson() const {
  // Made an array up front, so an empty member list travels as [] instead of null.
  Json members = Json::array();
  for (const EntityKey& key : Members) members.push_back(key.ToJson());
  Json j = Json::object();
  j["Group"] = Group.ToJson();
  j["Members"] = std::move(members);
  j["RoleId"] = RoleId ? Json(*RoleId) : Json(nullptr);
  return j;
}

Json ListMembershipRequest::ToJson() const { return Json{{"Entity", KeyOrNull(Entity)}}; }

void ListMembershipResponse::FromJson(const Json& json) { ReadIgnoreCase(json, "Groups", Groups); }

Json ListGroupMembersRequest::ToJson() const { return Json{{"Group", Group.ToJson()}}; }

void ListGroupMembersResponse::FromJson(const Json& json) { ReadIgnoreCase(json, "Members", Members); }

Json ListGroupInvitationsRequest::ToJson() const { return Json{{"Group", Group.ToJson()}}; }

void ListGroupInvitationsResponse::FromJson(const Json& json) { ReadIgnoreCase(json, "Invitations", Invitations); }

// Keeps the data in two forms. The string "hi" sets DataObject to hi and DataObjectJson to the
// quoted text "hi"; the object {"n":1} leaves DataObject unset and DataObjectJson as {"n":1}; a
// null or missing property gives unset and null.
void ObjectResult::FromJson(const Json& json) {
  ReadIgnoreCase(json, "ObjectName", ObjectName);
  const Json* data = json::FindIgnoreCase(json, "DataObject");
  // Both fields are reset before the check, so an object read twice does not show the first
  // reply's data when the second has none.
  DataObject.reset();
  DataObjectJson = "null";
  if (data) {
    if (data->is_string()) DataObject = data->get<std::string>();
    DataObjectJson = data->dump();
  }
}

Json GetObjectsRequest::ToJson() const {
  // An unset flag is sent as null, which stays distinct from an explicit false.
  return Json{{"Entity", Entity.ToJson()}, {"EscapeObject", EscapeObject ? Json(*EscapeObject) : Json(nullptr)}};
}

void GetObjectsResponse::FromJson(const Json& json) {
  ReadIgnoreCase(json, "Entity", Entity);
  ReadMapIgnoreCase(json, "Objects", Objects);
  ReadIgnoreCase(json, "ProfileVersion", ProfileVersion);
}

Json SetObject::ToJson() const {
  Json j = Json::object();
  // The text is sent as a JSON string even when it holds JSON itself, so ObjectResult gets it back
  // in DataObject if the server returns it as sent.
  j["DataObject"] = DataObject ? Json(*DataObject) : Json(nullptr);
  j["DeleteObject"] = DeleteObject;
  j["ObjectName"] = ObjectName;
  return j;
}

Json SetObjectsRequest::ToJson() const {
  Json objects = Json::array();
  // Objects go out in list order, and nothing here merges two entries with the same name.
  for (const SetObject& o : Objects) objects.push_back(o.ToJson());
  Json j = Json::object();
  j["Entity"] = Entity.ToJson();
  // Tested for presence, not for value, so an expected version of 0 is sent as 0 and only an unset
  // one as null.
  j["ExpectedProfileVersion"] = ExpectedProfileVersion ? Json(*ExpectedProfileVersion) : Json(nullptr);
  j["Objects"] = std::move(objects);
  return j;
}

void SetObjectInfo::FromJson(const Json& json) {
  ReadIgnoreCase(json, "ObjectName", ObjectName);
  ReadIgnoreCase(json, "SetResult", SetResult);
}

void SetObjectsResponse::FromJson(const Json& json) {
  ReadIgnoreCase(json, "ProfileVersion", ProfileVersion);
  ReadIgnoreCase(json, "SetResults", SetResults);
}

}  // namespace engine::backend
