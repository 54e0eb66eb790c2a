// What the service keeps, behind one small interface so that another database
// can take SQLite's place. Every request runs in one transaction: `Read` for
// requests that change nothing, `Write` for the others (writers take turns).
// A throw out of the callback rolls the transaction back and passes on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/GroupStore.h"

namespace server {

struct Account {
  std::int64_t seq = 0;  // creation order: the older account has the smaller one
  std::string id;        // 16 hex characters
  std::optional<std::string> displayName;
  std::int64_t created = 0;  // Unix seconds
};

struct StoredValue {
  std::string value;
  std::int64_t updated = 0;
};

struct BoardRow {
  std::string accountId;
  std::optional<std::string> displayName;
  std::int64_t value = 0;
};

class StoreTx {
 public:
  virtual ~StoreTx() = default;

  virtual std::optional<Account> AccountBySeq(std::int64_t seq) = 0;
  virtual std::optional<Account> AccountById(const std::string& id) = 0;
  virtual std::optional<Account> AccountByName(const std::string& name) = 0;
  virtual std::optional<Account> AccountByCredential(const std::string& credentialHash) = 0;
  // A new account with that id, reached by the credential; nullopt when the id
  // is taken already.
  virtual std::optional<Account> CreateAccount(const std::string& id, const std::string& credentialHash,
                                               std::int64_t now) = 0;
  // False when another account has the name.
  virtual bool SetDisplayName(std::int64_t seq, const std::string& name) = 0;

  // Tickets are numbered in the order they are stored, and a ticket's text
  // carries its number (see Service), so a login appends its ticket at the
  // table's end. The number the next ticket takes:
  virtual std::int64_t NextTicketNumber() = 0;
  // A ticket made by a login at `login`, stored as the hash of its whole text;
  // `login` becomes the account's last login.
  virtual void AddTicket(std::int64_t number, const std::string& ticketHash, std::int64_t seq, std::int64_t login,
                         std::int64_t expires) = 0;
  // The account's latest login, nullopt before its first.
  virtual std::optional<std::int64_t> LastLogin(std::int64_t seq) = 0;
  // Drops tickets expired at `now` from the oldest on, a bounded number at a
  // time, stopping at the first that has not expired (after the clock went
  // back, a later ticket may expire before an earlier one: it waits).
  virtual void DropExpiredTickets(std::int64_t now) = 0;
  // The account of an unexpired ticket, by the number its text carries and
  // the hash of the whole text; without a number, an older ticket by its
  // hash alone.
  virtual std::optional<Account> AccountByTicket(std::optional<std::int64_t> number, const std::string& ticketHash,
                                                 std::int64_t now) = 0;

  virtual std::optional<StoredValue> UserValue(std::int64_t seq, const std::string& key) = 0;
  virtual std::map<std::string, StoredValue> UserValues(std::int64_t seq) = 0;
  virtual void SetUserValue(std::int64_t seq, const std::string& key, const std::string& value, std::int64_t now) = 0;

  virtual std::optional<std::int64_t> Statistic(std::int64_t seq, const std::string& name) = 0;
  virtual std::map<std::string, std::int64_t> Statistics(std::int64_t seq) = 0;
  virtual void SetStatistic(std::int64_t seq, const std::string& name, std::int64_t value) = 0;
  // Rows of the statistic ranked by value descending, ties by account age.
  // The position (from 0) of the account that has `value`:
  virtual std::int64_t BoardPosition(const std::string& name, std::int64_t seq, std::int64_t value) = 0;
  // Up to `limit` rows from the top:
  virtual std::vector<BoardRow> BoardTop(const std::string& name, std::int64_t limit) = 0;
  // Up to `limit` rows ranked before that account, the nearest first
  // (`ahead`), or that account's row and those after it, in order:
  virtual std::vector<BoardRow> BoardNear(const std::string& name, std::int64_t seq, std::int64_t value,
                                          std::int64_t limit, bool ahead) = 0;

  virtual std::map<std::string, std::string> TitleData() = 0;
  virtual void SetTitleData(const std::string& key, const std::string& value) = 0;

  // The groups' part of the same transaction.
  virtual GroupStoreTx& Groups() = 0;
};

class Store {
 public:
  virtual ~Store() = default;
  virtual void Read(const std::function<void(StoreTx&)>& fn) = 0;
  virtual void Write(const std::function<void(StoreTx&)>& fn) = 0;
  // The settings in force, for the benchmark's report.
  virtual std::string Describe() = 0;
};

}  // namespace server
