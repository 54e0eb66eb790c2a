/*
 * Runs the groups' SQL on one SQLite connection, with accounts referred to by their sequence
 * number. A call builds a Stmt from its SQL text, binds values in the order of the placeholders,
 * then executes it or reads its rows into plain structs. No call here begins or commits a
 * transaction, so several calls belong together only through the caller's transaction. Group rows
 * come first: members, applications, invitations and objects refer to them. The calls don't clean
 * up after each other: AddMember, for one, leaves the account's application and invitation in
 * place until they are dropped.
 */
#include "server/SqliteGroupStore.h"

#include "server/SqliteStatement.h"
#include "server/SqliteStore.h"

namespace server {

// The script holds several statements, parents before children, and IF NOT EXISTS lets it run
// again over existing tables. The accounts table has to exist before rows go in. The group_members
// primary key starts with group_id, so the separate index serves the lookup by account in
// GroupsOf. That table must also keep its rowid, which GroupsOf sorts by; WITHOUT ROWID would
// break that query.
const char* SqliteGroupTx::Migration() {
  // 3: groups (clans), their members by role, applications, invitations and
  // entity objects. Accounts are never removed, so members refer to them.
  return "CREATE TABLE IF NOT EXISTS entity_groups(id TEXT PRIMARY KEY, name TEXT NOT NULL, created INTEGER NOT NULL,"
         " profile_version INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
         "CREATE TABLE IF NOT EXISTS group_members(group_id TEXT NOT NULL REFERENCES entity_groups(id) ON DELETE "
         "CASCADE,"
         " account_seq INTEGER NOT NULL REFERENCES accounts(seq), role TEXT NOT NULL, joined INTEGER NOT NULL,"
         " PRIMARY KEY(group_id, account_seq));"
         "CREATE INDEX IF NOT EXISTS group_members_account ON group_members(account_seq);"
         "CREATE TABLE IF NOT EXISTS group_applications(group_id TEXT NOT NULL REFERENCES entity_groups(id) ON DELETE "
         "CASCADE,"
         " account_seq INTEGER NOT NULL REFERENCES accounts(seq), expires INTEGER NOT NULL,"
         " PRIMARY KEY(group_id, account_seq)) WITHOUT ROWID;"
         "CREATE TABLE IF NOT EXISTS group_invitations(group_id TEXT NOT NULL REFERENCES entity_groups(id) ON DELETE "
         "CASCADE,"
         " invited_seq INTEGER NOT NULL REFERENCES accounts(seq),"
         " inviter_seq INTEGER NOT NULL REFERENCES accounts(seq), role TEXT NOT NULL, expires INTEGER NOT NULL,"
         " PRIMARY KEY(group_id, invited_seq));"
         "CREATE TABLE IF NOT EXISTS group_objects(group_id TEXT NOT NULL REFERENCES entity_groups(id) ON DELETE "
         "CASCADE,"
         " name TEXT NOT NULL, data TEXT NOT NULL, PRIMARY KEY(group_id, name)) WITHOUT ROWID;";
}

// A statement of the transaction's connection cache.
class SqliteGroupTx::Stmt : public SqliteStatement {
 public:
  // Being nested, it reaches the transaction's private connection and `prepare_`. The cache is
  // keyed by the text, so two live Stmts of equal text would share one prepared statement and
  // disturb each other's bindings and rows.
  Stmt(SqliteGroupTx& tx, const char* sql) : SqliteStatement(tx.db_, tx.prepare_(sql)) {}
};

// Hands the result of Exec to the caller, where the other writes here use MustExec. The id is the
// primary key, so a second group with the same id is refused; the name has no such constraint, and
// two groups may share one.
bool SqliteGroupTx::CreateGroup(const Group& group) {
  Stmt q(*this, "INSERT INTO entity_groups(id, name, created, profile_version) VALUES (?, ?, ?, ?)");
  return q.Bind(group.id).Bind(group.name).Bind(group.created).Bind(group.profileVersion).Exec();
}

std::optional<Group> SqliteGroupTx::GroupById(const std::string& id) {
  Stmt q(*this, "SELECT id, name, created, profile_version FROM entity_groups WHERE id = ?");
  q.Bind(id);
  if (!q.Step()) return std::nullopt;
  return Group{q.Text(0), q.Text(1), q.Int(2), q.Int(3)};
}

void SqliteGroupTx::DeleteGroup(const std::string& id) {
  // The store's connections enforce foreign keys, so the rest goes with it.
  Stmt q(*this, "DELETE FROM entity_groups WHERE id = ?");
  q.Bind(id).MustExec("group");
}

std::int64_t SqliteGroupTx::RaiseProfileVersion(const std::string& id) {
  {
    // Adding inside the UPDATE avoids a separate read before the write. The block ends this
    // statement before the SELECT reads the new value: a group created with version 0 gives 1 on
    // the first call.
    Stmt q(*this, "UPDATE entity_groups SET profile_version = profile_version + 1 WHERE id = ?");
    q.Bind(id).MustExec("profile version");
  }
  Stmt q(*this, "SELECT profile_version FROM entity_groups WHERE id = ?");
  q.Bind(id);
  // Zero stands for a group that isn't there.
  return q.Step() ? q.Int(0) : 0;
}

// `joined` is a position within the group, not a time: the first member gets 1, and with 1, 2 and
// 5 present the next gets 6. Hence the group id is bound twice, the second time for the subquery.
// There is no conflict clause, so an account that is already a member violates the primary key;
// SetRole is the way to change its role.
void SqliteGroupTx::AddMember(const std::string& groupId, std::int64_t seq, const std::string& role) {
  Stmt q(*this,
         "INSERT INTO group_members(group_id, account_seq, role, joined)"
         " VALUES (?, ?, ?, (SELECT COALESCE(MAX(joined), 0) + 1 FROM group_members WHERE group_id = ?))");
  q.Bind(groupId).Bind(seq).Bind(role).Bind(groupId).MustExec("member");
}

void SqliteGroupTx::RemoveMember(const std::string& groupId, std::int64_t seq) {
  Stmt q(*this, "DELETE FROM group_members WHERE group_id = ? AND account_seq = ?");
  q.Bind(groupId).Bind(seq).MustExec("member");
}

void SqliteGroupTx::SetRole(const std::string& groupId, std::int64_t seq, const std::string& role) {
  Stmt q(*this, "UPDATE group_members SET role = ? WHERE group_id = ? AND account_seq = ?");
  // The role is bound first because SET precedes WHERE in the text. `joined` stays as it was, so a
  // new role doesn't move the member in Members.
  q.Bind(role).Bind(groupId).Bind(seq).MustExec("role");
}

std::vector<GroupMember> SqliteGroupTx::Members(const std::string& groupId) {
  Stmt q(*this,
         "SELECT m.account_seq, a.id, m.role FROM group_members m JOIN accounts a ON a.seq = m.account_seq"
         " WHERE m.group_id = ? ORDER BY m.joined");
  q.Bind(groupId);
  std::vector<GroupMember> out;
  while (q.Step()) out.push_back(GroupMember{q.Int(0), q.Text(1), q.Text(2)});
  return out;
}

std::optional<std::string> SqliteGroupTx::RoleOf(const std::string& groupId, std::int64_t seq) {
  Stmt q(*this, "SELECT role FROM group_members WHERE group_id = ? AND account_seq = ?");
  q.Bind(groupId).Bind(seq);
  if (!q.Step()) return std::nullopt;
  return q.Text(0);
}

// Sorts by rowid, which follows the order of insertion across groups; `joined` counts within one
// group and can't be compared between two.
std::vector<Group> SqliteGroupTx::GroupsOf(std::int64_t seq) {
  Stmt q(
      *this,
      "SELECT g.id, g.name, g.created, g.profile_version FROM group_members m JOIN entity_groups g ON g.id = m.group_id"
      " WHERE m.account_seq = ? ORDER BY m.rowid");
  q.Bind(seq);
  std::vector<Group> out;
  while (q.Step()) out.push_back(Group{q.Text(0), q.Text(1), q.Int(2), q.Int(3)});
  return out;
}

// Applying again keeps the single row for this group and account and replaces its expiry.
void SqliteGroupTx::SetApplication(const std::string& groupId, std::int64_t seq, std::int64_t expires) {
  Stmt q(*this,
         "INSERT INTO group_applications(group_id, account_seq, expires) VALUES (?, ?, ?)"
         " ON CONFLICT(group_id, account_seq) DO UPDATE SET expires = excluded.expires");
  q.Bind(groupId).Bind(seq).Bind(expires).MustExec("application");
}

// The comparison is strict: an application expiring at 100 is found at 99 and gone at 100. The
// expired row stays in the table until it is dropped, overwritten or removed with its group.
std::optional<std::int64_t> SqliteGroupTx::Application(const std::string& groupId, std::int64_t seq, std::int64_t now) {
  Stmt q(*this, "SELECT expires FROM group_applications WHERE group_id = ? AND account_seq = ? AND expires > ?");
  q.Bind(groupId).Bind(seq).Bind(now);
  if (!q.Step()) return std::nullopt;
  return q.Int(0);
}

void SqliteGroupTx::DropApplication(const std::string& groupId, std::int64_t seq) {
  Stmt q(*this, "DELETE FROM group_applications WHERE group_id = ? AND account_seq = ?");
  q.Bind(groupId).Bind(seq).MustExec("application");
}

// A group holds one invitation per invited account. A later one, even from another inviter,
// replaces the inviter, role and expiry together.
void SqliteGroupTx::SetInvitation(const std::string& groupId, std::int64_t invitedSeq, std::int64_t inviterSeq,
                                  const std::string& role, std::int64_t expires) {
  Stmt q(*this,
         "INSERT INTO group_invitations(group_id, invited_seq, inviter_seq, role, expires) VALUES (?, ?, ?, ?, ?)"
         " ON CONFLICT(group_id, invited_seq) DO UPDATE SET inviter_seq = excluded.inviter_seq,"
         " role = excluded.role, expires = excluded.expires");
  q.Bind(groupId).Bind(invitedSeq).Bind(inviterSeq).Bind(role).Bind(expires).MustExec("invitation");
}

namespace {
// Shared by Invitation and Invitations, which read the columns by position into GroupInvite, so a
// change of order here must be made in both. Accounts are joined twice, `a` for the invited and
// `b` for the inviter. The trailing space separates the WHERE clause appended to it.
constexpr const char* kInvitationColumns =
    "SELECT i.invited_seq, a.id, i.inviter_seq, b.id, i.role, i.expires FROM group_invitations i"
    " JOIN accounts a ON a.seq = i.invited_seq JOIN accounts b ON b.seq = i.inviter_seq ";
}  // namespace

std::optional<GroupInvite> SqliteGroupTx::Invitation(const std::string& groupId, std::int64_t invitedSeq,
                                                     std::int64_t now) {
  static const std::string sql =
      std::string(kInvitationColumns) + "WHERE i.group_id = ? AND i.invited_seq = ? AND i.expires > ?";
  Stmt q(*this, sql.c_str());
  q.Bind(groupId).Bind(invitedSeq).Bind(now);
  if (!q.Step()) return std::nullopt;
  return GroupInvite{q.Int(0), q.Text(1), q.Int(2), q.Text(3), q.Text(4), q.Int(5)};
}

void SqliteGroupTx::DropInvitation(const std::string& groupId, std::int64_t invitedSeq) {
  Stmt q(*this, "DELETE FROM group_invitations WHERE group_id = ? AND invited_seq = ?");
  q.Bind(groupId).Bind(invitedSeq).MustExec("invitation");
}

// Leaves out expired invitations by the same strict test as Invitation. The soonest to expire
// comes first, and the account number settles ties so that the order is stable.
std::vector<GroupInvite> SqliteGroupTx::Invitations(const std::string& groupId, std::int64_t now) {
  static const std::string sql =
      std::string(kInvitationColumns) + "WHERE i.group_id = ? AND i.expires > ? ORDER BY i.expires, i.invited_seq";
  Stmt q(*this, sql.c_str());
  q.Bind(groupId).Bind(now);
  std::vector<GroupInvite> out;
  while (q.Step()) out.push_back(GroupInvite{q.Int(0), q.Text(1), q.Int(2), q.Text(3), q.Text(4), q.Int(5)});
  return out;
}

// Needs no ORDER BY, since the map sorts by name. A group without objects and an unknown group
// both give an empty map.
std::map<std::string, std::string> SqliteGroupTx::Objects(const std::string& groupId) {
  Stmt q(*this, "SELECT name, data FROM group_objects WHERE group_id = ?");
  q.Bind(groupId);
  std::map<std::string, std::string> out;
  while (q.Step()) out[q.Text(0)] = q.Text(1);
  return out;
}

std::optional<std::string> SqliteGroupTx::Object(const std::string& groupId, const std::string& name) {
  Stmt q(*this, "SELECT data FROM group_objects WHERE group_id = ? AND name = ?");
  q.Bind(groupId).Bind(name);
  if (!q.Step()) return std::nullopt;
  return q.Text(0);
}

// Replaces the whole text stored under the name. The JSON is neither parsed nor merged here.
void SqliteGroupTx::SetObject(const std::string& groupId, const std::string& name, const std::string& json) {
  Stmt q(*this,
         "INSERT INTO group_objects(group_id, name, data) VALUES (?, ?, ?)"
         " ON CONFLICT(group_id, name) DO UPDATE SET data = excluded.data");
  q.Bind(groupId).Bind(name).Bind(json).MustExec("object");
}

void SqliteGroupTx::DeleteObject(const std::string& groupId, const std::string& name) {
  Stmt q(*this, "DELETE FROM group_objects WHERE group_id = ? AND name = ?");
  q.Bind(groupId).Bind(name).MustExec("object");
}

}  // namespace server
