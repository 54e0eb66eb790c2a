// The groups' tables on an SQLite connection of SqliteStore, through its
// statement cache: `prepare` gives the connection's prepared statement for a
// text (bound, stepped and reset here).
#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>

#include "server/GroupStore.h"

namespace server {

// Implements GroupStoreTx without a transaction of its own: what its calls write is kept or undone
// with whatever transaction is open on the connection.
class SqliteGroupTx final : public GroupStoreTx {
 public:
  using Prepare = std::function<sqlite3_stmt*(const std::string& sql)>;
  // `db` is borrowed and has to outlive this object, as does anything `prepare` refers to. Both
  // must belong to the same connection, because each statement is built from the pair.
  SqliteGroupTx(sqlite3* db, Prepare prepare) : db_(db), prepare_(std::move(prepare)) {}

  // The schema step that adds the groups' tables.
  static const char* Migration();

  bool CreateGroup(const Group& group) override;
  std::optional<Group> GroupById(const std::string& id) override;
  void DeleteGroup(const std::string& id) override;
  // Gives the version after the increase, or 0 when the group isn't found.
  std::int64_t RaiseProfileVersion(const std::string& id) override;

  void AddMember(const std::string& groupId, std::int64_t seq, const std::string& role) override;
  void RemoveMember(const std::string& groupId, std::int64_t seq) override;
  void SetRole(const std::string& groupId, std::int64_t seq, const std::string& role) override;
  std::vector<GroupMember> Members(const std::string& groupId) override;
  // Nullopt means that the account isn't a member, as a stored role can't be null.
  std::optional<std::string> RoleOf(const std::string& groupId, std::int64_t seq) override;
  std::vector<Group> GroupsOf(std::int64_t seq) override;

  void SetApplication(const std::string& groupId, std::int64_t seq, std::int64_t expires) override;
  // Gives the expiry of an application still open at `now`. The caller passes the time, in the
  // same unit as `expires`, so no clock is read here.
  std::optional<std::int64_t> Application(const std::string& groupId, std::int64_t seq, std::int64_t now) override;
  void DropApplication(const std::string& groupId, std::int64_t seq) override;

  void SetInvitation(const std::string& groupId, std::int64_t invitedSeq, std::int64_t inviterSeq,
                     const std::string& role, std::int64_t expires) override;
  std::optional<GroupInvite> Invitation(const std::string& groupId, std::int64_t invitedSeq, std::int64_t now) override;
  void DropInvitation(const std::string& groupId, std::int64_t invitedSeq) override;
  std::vector<GroupInvite> Invitations(const std::string& groupId, std::int64_t now) override;

  // Maps object names to their stored text.
  std::map<std::string, std::string> Objects(const std::string& groupId) override;
  std::optional<std::string> Object(const std::string& groupId, const std::string& name) override;
  void SetObject(const std::string& groupId, const std::string& name, const std::string& json) override;
  void DeleteObject(const std::string& groupId, const std::string& name) override;

 private:
  // Declared here and defined in the source file, which keeps SqliteStatement out of this header.
  class Stmt;
  sqlite3* db_;
  Prepare prepare_;
};

}  // namespace server
