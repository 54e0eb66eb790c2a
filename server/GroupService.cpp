/*
 * Answers the clan requests. GroupRoutes maps a path to its handler, which reads its fields from
 * c.body, turns entity keys into groups and accounts, checks what the caller may do, works on the
 * store through c.tx and returns the JSON reply. A refusal is thrown as ApiError from whichever
 * helper finds it, so handlers have no error paths of their own. Invitations and applications both
 * end in Join, while CreateGroup adds the first admin directly. The joining type is not a field of
 * the group: JoinType reads it from the stored clan text, which CheckClanText vets before it is
 * written.
 */
#include "server/GroupService.h"

#include <openssl/rand.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <vector>

#include "server/ApiError.h"
#include "server/ClanText.h"

namespace server {

namespace {

constexpr const char* kPlayerType = "title_player_account";
constexpr const char* kGroupType = "group";
constexpr const char* kAdmins = "admins";
constexpr const char* kMembers = "members";
constexpr const char* kClanData = "ClanData";
// Seven days, or 604800 seconds; applications use the same term as invitations.
constexpr std::int64_t kInvitationSeconds = 7 * 24 * 60 * 60;
constexpr std::size_t kMaxGroupName = 64;
constexpr std::size_t kMaxObjectBytes = 64 * 1024;

// Being noreturn, this lets callers use a pointer or an optional right after the check that would
// have thrown.
[[noreturn]] void Invalid(const std::string& message) { throw ApiError(400, "InvalidParams", message); }
[[noreturn]] void Forbidden(const std::string& message) { throw ApiError(403, "Forbidden", message); }

// The time is UTC, as the closing "Z" says: 0 gives "1970-01-01T00:00:00Z". gmtime_r fills the
// local tm, so concurrent requests share no buffer.
std::string IsoTime(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return std::string(buffer, n);
}

// Eight random bytes become 16 lower-case hex digits, high half first: the byte 0xAF is written
// "af". Uniqueness is not checked here; CreateGroup draws again when the store refuses an id.
std::string RandomGroupId() {
  unsigned char bytes[8];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes");
  static const char* digits = "0123456789abcdef";
  std::string out(16, '0');
  for (std::size_t i = 0; i < sizeof bytes; ++i) {
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 15];
  }
  return out;
}

// `where` is the path put before the name in messages, such as "Objects[2].", so the caller learns
// which entry of a list was wrong.
std::string Text(const Json& obj, const std::string& name, const std::string& where) {
  const Json* v = FindField(obj, name);
  if (!v) Invalid("Missing field '" + where + name + "'");
  if (!v->is_string()) Invalid("Field '" + where + name + "' must be a string");
  return v->get<std::string>();
}

// An entity key {Id, Type}; `field` of the body. Nullopt when absent or null
// and not required.
struct Key {
  std::string id;
  std::optional<std::string> type;
};

// With `required` set the result is never empty, since a missing key throws; this is why callers
// dereference it at once. A key that is present but malformed throws even when it is optional.
std::optional<Key> ReadKey(const Json& body, const std::string& field, bool required) {
  const Json* v = FindField(body, field);
  if (!v || v->is_null()) {
    if (required) Invalid("Missing field '" + field + "'");
    return std::nullopt;
  }
  if (!v->is_object()) Invalid("Field '" + field + "' must be an entity key {Id, Type}");
  Key key{Text(*v, "Id", field + "."), std::nullopt};
  if (const Json* t = FindField(*v, "Type"); t && !t->is_null()) {
    if (!t->is_string()) Invalid("Field '" + field + ".Type' must be a string");
    key.type = t->get<std::string>();
  }
  return key;
}

// The group a key names; a key without a type counts as a group's.
Group GroupOf(GroupCall& c, const Key& key, const std::string& field) {
  if (key.type && *key.type != kGroupType) Invalid("Field '" + field + "' must name a group (Type \"group\")");
  std::optional<Group> group = c.tx.Groups().GroupById(key.id);
  if (!group) throw ApiError(404, "GroupNotFound", "No group with id '" + key.id + "'");
  return *group;
}

// The clan routes name their group in "Group", while the object routes pass "Entity" as the field.
Group RequireGroup(GroupCall& c, const std::string& field = "Group") {
  return GroupOf(c, *ReadKey(c.body, field, true), field);
}

Account PlayerOf(GroupCall& c, const Key& key, const std::string& field) {
  if (key.type && *key.type != kPlayerType) {
    Invalid("Field '" + field + "' must name a player (Type \"title_player_account\")");
  }
  // The caller's account is at hand already, so its own key needs no lookup.
  if (key.id == c.caller.id) return c.caller;
  std::optional<Account> account = c.tx.AccountById(key.id);
  if (!account) throw ApiError(404, "AccountNotFound", "No account with id '" + key.id + "'");
  return *account;
}

// The player `field` names, the caller when it is absent.
Account PlayerOrCaller(GroupCall& c, const std::string& field) {
  std::optional<Key> key = ReadKey(c.body, field, false);
  return key ? PlayerOf(c, *key, field) : c.caller;
}

Json PlayerKey(const std::string& id) { return Json{{"Id", id}, {"Type", kPlayerType}}; }
Json GroupKey(const std::string& id) { return Json{{"Id", id}, {"Type", kGroupType}}; }
Json WithLineage(const std::string& playerId) {
  return Json{{"Key", PlayerKey(playerId)}, {"Lineage", Json::object()}};
}
const char* RoleName(const std::string& role) { return role == kAdmins ? "Administrators" : "Members"; }
Json Roles() {
  return Json::array({{{"RoleId", kAdmins}, {"RoleName", RoleName(kAdmins)}},
                      {{"RoleId", kMembers}, {"RoleName", RoleName(kMembers)}}});
}

// Someone outside the group has no role and so is no admin.
bool IsAdmin(GroupCall& c, const Group& g, const Account& a) {
  std::optional<std::string> role = c.tx.Groups().RoleOf(g.id, a.seq);
  return role && *role == kAdmins;
}

void RequireAdmin(GroupCall& c, const Group& g, const std::string& what) {
  if (!IsAdmin(c, g, c.caller)) Forbidden("Only the clan's admins may " + what);
}

// The clan's joining type, from its stored clan text (InviteOnly without one).
ClanJoinType JoinType(GroupCall& c, const Group& g) {
  std::optional<std::string> stored = c.tx.Groups().Object(g.id, kClanData);
  if (!stored) return ClanJoinType::InviteOnly;
  // The object is stored as JSON, so the text is a quoted string that must be parsed before
  // ReadClanText can split it. With exceptions off, a bad value comes back as discarded, fails
  // is_string and counts as InviteOnly.
  Json data = Json::parse(*stored, nullptr, false);
  if (!data.is_string()) return ClanJoinType::InviteOnly;
  std::optional<ClanText> clan = ReadClanText(data.get_ref<const std::string&>());
  return clan ? clan->type : ClanJoinType::InviteOnly;
}

// A player is in one clan at most (the game reads the first only).
void RequireNoClan(GroupCall& c, const Account& a) {
  if (!c.tx.Groups().GroupsOf(a.seq).empty()) {
    throw ApiError(409, "AlreadyInClan",
                   a.seq == c.caller.seq ? "The player is in a clan already" : "That player is in a clan already");
  }
}

// The clan text of a "ClanData" object: it reads as a clan record named as
// the group, since a "#" or "/" typed into a name or description would make
// it unreadable to every player.
void CheckClanText(const Json& data, const std::string& groupName, const std::string& field) {
  if (!data.is_string()) Invalid("Field '" + field + "' must be the clan text as a string");
  std::string problem;
  std::optional<ClanText> clan = ReadClanText(data.get_ref<const std::string&>(), &problem);
  if (!clan) Invalid("Field '" + field + "' is not a clan record: " + problem);
  if (clan->name != groupName) Invalid("Field '" + field + "' names the clan '" + clan->name + "', not the group");
}

// The clan check comes first, so a player who joined another clan after applying or being invited
// is refused with 409. The new member gets the plain role; a caller that grants "admins" raises it
// afterwards. The application and the invitation to this group are both dropped, whichever of them
// led here.
void Join(GroupCall& c, const Group& g, const Account& a) {
  RequireNoClan(c, a);
  c.tx.Groups().AddMember(g.id, a.seq, kMembers);
  c.tx.Groups().DropApplication(g.id, a.seq);
  c.tx.Groups().DropInvitation(g.id, a.seq);
}

// --- groups ---

Json CreateGroup(GroupCall& c) {
  // "Entity" may be left out; when given, it must name the caller.
  if (std::optional<Key> entity = ReadKey(c.body, "Entity", false)) {
    if (PlayerOf(c, *entity, "Entity").seq != c.caller.seq) Forbidden("A group is created for the caller only");
  }
  std::string name = Text(c.body, "GroupName", "");
  // The limit counts bytes, not characters, so a name in a script that takes three bytes a letter
  // in UTF-8 holds 21 letters at most.
  if (name.empty() || name.size() > kMaxGroupName) Invalid("Field 'GroupName' must have 1 to 64 bytes");
  std::optional<std::string> clanText;
  if (const Json* tags = FindField(c.body, "CustomTags"); tags && !tags->is_null()) {
    if (!tags->is_object()) Invalid("Field 'CustomTags' must be an object of texts");
    for (auto it = tags->begin(); it != tags->end(); ++it) {
      if (!it.value().is_string()) Invalid("Field 'CustomTags." + it.key() + "' must be a string");
    }
    // The other tags must be strings too, but only this one is stored.
    if (const Json* tag = FindField(*tags, kClanData)) {
      CheckClanText(*tag, name, "CustomTags.ClanData");
      clanText = tag->get<std::string>();
    }
  }
  RequireNoClan(c, c.caller);
  Group group{"", name, c.now, 0};
  // A false result means the group was not created under that id, so a new one is drawn until the
  // store takes it.
  do {
    group.id = RandomGroupId();
  } while (!c.tx.Groups().CreateGroup(group));
  c.tx.Groups().AddMember(group.id, c.caller.seq, kAdmins);
  if (clanText) {
    // Dumped as a JSON string, quotes included, because JoinType and GetObjects parse what is
    // stored.
    c.tx.Groups().SetObject(group.id, kClanData, Json(*clanText).dump());
    // The local copy takes the raised version so that the reply below shows it instead of the
    // initial 0.
    group.profileVersion = c.tx.Groups().RaiseProfileVersion(group.id);
  }
  return Json{{"AdminRoleId", kAdmins},
              {"Created", IsoTime(group.created)},
              {"Group", GroupKey(group.id)},
              {"GroupName", group.name},
              {"MemberRoleId", kMembers},
              {"ProfileVersion", group.profileVersion},
              {"Roles", Json{{kAdmins, RoleName(kAdmins)}, {kMembers, RoleName(kMembers)}}}};
}

Json DeleteGroup(GroupCall& c) {
  // The group is looked up before the right is checked, so an unknown id gives 404 rather than
  // 403.
  Group g = RequireGroup(c);
  RequireAdmin(c, g, "delete it");
  c.tx.Groups().DeleteGroup(g.id);
  return Json::object();
}

Json InviteToGroup(GroupCall& c) {
  Group g = RequireGroup(c);
  Account invited = PlayerOf(c, *ReadKey(c.body, "Entity", true), "Entity");
  RequireAdmin(c, g, "invite");
  // An invite-only clan and an open one both take invitations; only Closed stops them, even for an
  // admin.
  if (JoinType(c, g) == ClanJoinType::Closed) Forbidden("The clan is closed: it takes no invitations");
  if (c.tx.Groups().RoleOf(g.id, invited.seq)) throw ApiError(409, "AlreadyMember", "The player is a member");
  std::string role = kMembers;
  if (const Json* r = FindField(c.body, "RoleId"); r && !r->is_null()) {
    if (!r->is_string() || (r->get<std::string>() != kMembers && r->get<std::string>() != kAdmins)) {
      Invalid("Field 'RoleId' must be \"admins\" or \"members\"");
    }
    role = r->get<std::string>();
  }
  // A value that is not a boolean counts as false and is not refused.
  const Json* autoAccept = FindField(c.body, "AutoAcceptOutstandingApplication");
  bool accept = autoAccept && autoAccept->is_boolean() && autoAccept->get<bool>();
  std::int64_t expires = c.now + kInvitationSeconds;
  // The player has asked and an admin agrees, so no invitation is needed and the player joins now.
  // Otherwise the invitation is stored even if the player is in another clan, since that is
  // checked on joining. The reply has the same form in both cases.
  if (accept && c.tx.Groups().Application(g.id, invited.seq, c.now)) {
    Join(c, g, invited);
    if (role == kAdmins) c.tx.Groups().SetRole(g.id, invited.seq, kAdmins);
  } else {
    c.tx.Groups().SetInvitation(g.id, invited.seq, c.caller.seq, role, expires);
  }
  return Json{{"Expires", IsoTime(expires)},
              {"Group", GroupKey(g.id)},
              {"InvitedByEntity", WithLineage(c.caller.id)},
              {"InvitedEntity", WithLineage(invited.id)},
              {"RoleId", role}};
}

Json AcceptGroupInvitation(GroupCall& c) {
  Group g = RequireGroup(c);
  if (PlayerOrCaller(c, "Entity").seq != c.caller.seq) Forbidden("An invitation is accepted by the invited player");
  // Read before Join, which drops the invitation; the copy still holds the role to grant.
  std::optional<GroupInvite> invite = c.tx.Groups().Invitation(g.id, c.caller.seq, c.now);
  if (!invite) throw ApiError(404, "InvitationNotFound", "The player has no open invitation to this group");
  // The clan may have closed after the invitation was sent, so its type is checked again.
  if (JoinType(c, g) == ClanJoinType::Closed) Forbidden("The clan is closed: it takes no one");
  Join(c, g, c.caller);
  if (invite->role == kAdmins) c.tx.Groups().SetRole(g.id, c.caller.seq, kAdmins);
  return Json::object();
}

Json ApplyToGroup(GroupCall& c) {
  Group g = RequireGroup(c);
  if (PlayerOrCaller(c, "Entity").seq != c.caller.seq) Forbidden("A player applies for itself only");
  if (JoinType(c, g) == ClanJoinType::Closed) Forbidden("The clan is closed: it takes no applications");
  // Unlike an invitation, an application is refused at once while the player is in a clan.
  RequireNoClan(c, c.caller);
  std::int64_t expires = c.now + kInvitationSeconds;
  const Json* autoAccept = FindField(c.body, "AutoAcceptOutstandingInvite");
  // With an open invitation the clan has agreed already, so the player joins now and no
  // application is stored.
  if (autoAccept && autoAccept->is_boolean() && autoAccept->get<bool>() &&
      c.tx.Groups().Invitation(g.id, c.caller.seq, c.now)) {
    Join(c, g, c.caller);
  } else {
    c.tx.Groups().SetApplication(g.id, c.caller.seq, expires);
  }
  return Json{{"Entity", WithLineage(c.caller.id)}, {"Expires", IsoTime(expires)}, {"Group", GroupKey(g.id)}};
}

Json AcceptGroupApplication(GroupCall& c) {
  Group g = RequireGroup(c);
  Account applicant = PlayerOf(c, *ReadKey(c.body, "Entity", true), "Entity");
  ClanJoinType type = JoinType(c, g);
  if (type == ClanJoinType::Closed) Forbidden("The clan is closed: it takes no one");
  bool self = applicant.seq == c.caller.seq;
  // An admin may accept any applicant unless the clan is closed. Anyone else may accept only their
  // own application, and only where AnyoneCanJoin is set: entering an open clan thus takes two
  // calls by the player, ApplyToGroup and then this one.
  if (!IsAdmin(c, g, c.caller)) {
    if (!self) Forbidden("Only the clan's admins may accept another player");
    if (type != ClanJoinType::AnyoneCanJoin) Forbidden("Only an admin accepts an application to this clan");
  }
  if (!c.tx.Groups().Application(g.id, applicant.seq, c.now)) {
    throw ApiError(404, "ApplicationNotFound", "The player has no open application to this group");
  }
  Join(c, g, applicant);
  return Json::object();
}

Json RemoveMembers(GroupCall& c) {
  Group g = RequireGroup(c);
  const Json* list = FindField(c.body, "Members");
  if (!list || !list->is_array() || list->empty()) Invalid("Field 'Members' must be a list of entity keys");
  // All entries are checked before the first removal. This also keeps the caller's admin role in
  // force for the whole list: an admin who names itself first can still remove those after it.
  std::vector<Account> leaving;
  for (std::size_t i = 0; i < list->size(); ++i) {
    std::string field = "Members[" + std::to_string(i) + "]";
    // ReadKey looks a key up by its field name, so the entry is wrapped under "Members[i]"; its
    // messages then name the exact place, such as "Members[2].Id".
    Json holder = Json{{field, (*list)[i]}};
    Account member = PlayerOf(c, *ReadKey(holder, field, true), field);
    // Leaving needs no right: a plain member may name itself, but nobody else.
    if (member.seq != c.caller.seq && !IsAdmin(c, g, c.caller)) Forbidden("Only the clan's admins may remove another");
    if (!c.tx.Groups().RoleOf(g.id, member.seq)) Invalid("Field '" + field + "' is not a member of the group");
    leaving.push_back(member);
  }
  for (const Account& member : leaving) c.tx.Groups().RemoveMember(g.id, member.seq);
  // A clan keeps an admin while it has members: the longest-standing member
  // takes the role. An empty clan goes.
  std::vector<GroupMember> rest = c.tx.Groups().Members(g.id);
  // Judged on the members left in the store after the removals. If admin A leaves B and C, both
  // plain members, B at the front of the list becomes admin; if A was alone, the group is deleted.
  if (rest.empty()) {
    c.tx.Groups().DeleteGroup(g.id);
  } else if (std::none_of(rest.begin(), rest.end(), [](const GroupMember& m) { return m.role == kAdmins; })) {
    c.tx.Groups().SetRole(g.id, rest.front().accountSeq, kAdmins);
  }
  return Json::object();
}

Json ListMembership(GroupCall& c) {
  Account player = PlayerOrCaller(c, "Entity");
  Json groups = Json::array();
  for (const Group& g : c.tx.Groups().GroupsOf(player.seq)) {
    // "Roles" lists both roles that a group has, not the one this player holds in it.
    groups.push_back(Json{
        {"Group", GroupKey(g.id)}, {"GroupName", g.name}, {"ProfileVersion", g.profileVersion}, {"Roles", Roles()}});
  }
  return Json{{"Groups", std::move(groups)}};
}

Json ListGroupMembers(GroupCall& c) {
  Group g = RequireGroup(c);
  Json admins = Json::array();
  Json members = Json::array();
  for (const GroupMember& m : c.tx.Groups().Members(g.id)) {
    (m.role == kAdmins ? admins : members).push_back(WithLineage(m.accountId));
  }
  // Both roles are listed even when one has no members, with admins first.
  Json roles = Json::array();
  roles.push_back(Json{{"Members", std::move(admins)}, {"RoleId", kAdmins}, {"RoleName", RoleName(kAdmins)}});
  roles.push_back(Json{{"Members", std::move(members)}, {"RoleId", kMembers}, {"RoleName", RoleName(kMembers)}});
  return Json{{"Members", std::move(roles)}};
}

Json ListGroupInvitations(GroupCall& c) {
  Group g = RequireGroup(c);
  // An admin's role is not needed here; any role in the group will do.
  if (!c.tx.Groups().RoleOf(g.id, c.caller.seq)) Forbidden("Only the clan's members may list its invitations");
  Json list = Json::array();
  for (const GroupInvite& i : c.tx.Groups().Invitations(g.id, c.now)) {
    list.push_back(Json{{"Expires", IsoTime(i.expires)},
                        {"Group", GroupKey(g.id)},
                        {"InvitedByEntity", WithLineage(i.inviterId)},
                        {"InvitedEntity", WithLineage(i.invitedId)},
                        {"RoleId", i.role}});
  }
  return Json{{"Invitations", std::move(list)}};
}

// --- entity objects (of groups) ---

Json GetObjects(GroupCall& c) {
  Group g = RequireGroup(c, "Entity");
  Json objects = Json::object();
  for (const auto& [name, data] : c.tx.Groups().Objects(g.id)) {
    // Stored objects are JSON texts, so each is parsed back; otherwise the reply would hold it as
    // a quoted string.
    objects[name] = Json{{"DataObject", Json::parse(data)}, {"ObjectName", name}};
  }
  return Json{{"Entity", GroupKey(g.id)}, {"Objects", std::move(objects)}, {"ProfileVersion", g.profileVersion}};
}

Json SetObjects(GroupCall& c) {
  Group g = RequireGroup(c, "Entity");
  RequireAdmin(c, g, "change its objects");
  // Guards against overwriting someone else's change: a caller that read version 3 while the group
  // is now at 4 gets 409 and nothing is written. Without the field the write goes ahead at any
  // version.
  if (const Json* v = FindField(c.body, "ExpectedProfileVersion"); v && !v->is_null()) {
    if (!v->is_number_integer()) Invalid("Field 'ExpectedProfileVersion' must be an integer");
    if (v->get<std::int64_t>() != g.profileVersion) {
      throw ApiError(409, "ProfileVersionMismatch",
                     "The group's objects are at version " + std::to_string(g.profileVersion));
    }
  }
  const Json* objects = FindField(c.body, "Objects");
  if (!objects || !objects->is_array()) Invalid("Field 'Objects' must be a list");
  Json results = Json::array();
  // Entries are written as they are reached, so when a later one is refused, the earlier writes
  // are undone only by the rollback that follows the thrown error.
  for (std::size_t i = 0; i < objects->size(); ++i) {
    const Json& o = (*objects)[i];
    std::string where = "Objects[" + std::to_string(i) + "].";
    if (!o.is_object()) Invalid("Field 'Objects[" + std::to_string(i) + "]' must be an object");
    std::string name = Text(o, "ObjectName", where);
    if (name.empty() || name.size() > kMaxGroupName) Invalid("Field '" + where + "ObjectName' must have 1 to 64 bytes");
    const Json* del = FindField(o, "DeleteObject");
    // Asked before the write, since afterwards the object would exist either way and "Created"
    // could not be told from "Updated".
    bool existed = c.tx.Groups().Object(g.id, name).has_value();
    if (del && del->is_boolean() && del->get<bool>()) {
      // Deleting "ClanData" makes JoinType fall back to InviteOnly.
      c.tx.Groups().DeleteObject(g.id, name);
      results.push_back(Json{{"ObjectName", name}, {"SetResult", "Deleted"}});
      continue;
    }
    const Json* data = FindField(o, "DataObject");
    // A missing "DataObject" is stored as JSON null, except for "ClanData", where CheckClanText
    // refuses anything but a string.
    Json value = data ? *data : Json(nullptr);
    if (name == kClanData) CheckClanText(value, g.name, where + "DataObject");
    // The size is measured on the dumped JSON, the same text that is stored, so quotes and escapes
    // count toward the limit.
    std::string text = value.dump();
    if (text.size() > kMaxObjectBytes) throw ApiError(413, "ValueTooLarge", "An object is over 64 KiB");
    c.tx.Groups().SetObject(g.id, name, text);
    results.push_back(Json{{"ObjectName", name}, {"SetResult", existed ? "Updated" : "Created"}});
  }
  // Raised once per request, however many objects it changed, so a caller can compare one number
  // for the whole set.
  std::int64_t version = c.tx.Groups().RaiseProfileVersion(g.id);
  return Json{{"ProfileVersion", version}, {"SetResults", std::move(results)}};
}

}  // namespace

// The table is built on the first call and shared afterwards. The flag is true for the handlers
// that change the store and false for those that only read, so a new route must be marked to match
// what its handler does.
const std::map<std::string, GroupRoute>& GroupRoutes() {
  static const std::map<std::string, GroupRoute> routes = {
      {"/Group/CreateGroup", {true, CreateGroup}},
      {"/Group/DeleteGroup", {true, DeleteGroup}},
      {"/Group/InviteToGroup", {true, InviteToGroup}},
      {"/Group/AcceptGroupInvitation", {true, AcceptGroupInvitation}},
      {"/Group/ApplyToGroup", {true, ApplyToGroup}},
      {"/Group/AcceptGroupApplication", {true, AcceptGroupApplication}},
      {"/Group/RemoveMembers", {true, RemoveMembers}},
      {"/Group/ListMembership", {false, ListMembership}},
      {"/Group/ListGroupMembers", {false, ListGroupMembers}},
      {"/Group/ListGroupInvitations", {false, ListGroupInvitations}},
      {"/Object/GetObjects", {false, GetObjects}},
      {"/Object/SetObjects", {true, SetObjects}},
  };
  return routes;
}

}  // namespace server
