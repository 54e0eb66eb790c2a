// One use of a cached prepared statement: bound in order, stepped, then reset
// and unbound for its next use. Failures throw StoreError with SQLite's text.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "server/SqliteStore.h"

namespace server {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~SqliteStatement() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Bind(const std::string& text) {
    Check(sqlite3_bind_text(stmt_, ++next_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  SqliteStatement& BindBlob(const void* bytes, std::size_t size) {
    Check(sqlite3_bind_blob(stmt_, ++next_, bytes, static_cast<int>(size), SQLITE_TRANSIENT));
    return *this;
  }
  SqliteStatement& Bind(std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, ++next_, value));
    return *this;
  }
  // True while there is a row.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail("step");
  }
  // Runs a statement that returns no rows; false on a constraint failure.
  bool Exec() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE) return true;
    if ((rc & 0xff) == SQLITE_CONSTRAINT) return false;
    Fail("step");
  }
  void MustExec(const char* what) {
    if (!Exec()) throw StoreError(std::string(what) + " not written");
  }
  std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
  bool IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
  std::string Text(int col) const {
    const unsigned char* text = sqlite3_column_text(stmt_, col);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, col)) : std::string();
  }
  // A blob's bytes and size, valid until the next step.
  std::pair<const unsigned char*, std::size_t> Blob(int col) const {
    const void* bytes = sqlite3_column_blob(stmt_, col);
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col));
    return {static_cast<const unsigned char*>(bytes), bytes ? size : 0};
  }
  std::optional<std::string> OptText(int col) const {
    return IsNull(col) ? std::nullopt : std::optional<std::string>(Text(col));
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw StoreError(what + ": " + (db_ ? sqlite3_errmsg(db_) : "no database"));
  }
  void Check(int rc) {
    if (rc != SQLITE_OK) Fail("bind");
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_;
  int next_ = 0;
};

}  // namespace server
