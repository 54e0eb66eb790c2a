#include "server/SqliteStore.h"

#include "server/SqliteGroupStore.h"
#include "server/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <exception>
#include <new>
#include <unordered_map>
#include <utility>

namespace server {

namespace {

constexpr int kBusyTimeoutMs = 5000;
// The journal starts over past this size once the writes pause, and past
// the larger one under any load (see Checkpoints).
constexpr std::int64_t kRestartBytes = 40 << 20;
constexpr std::int64_t kForcedRestartBytes = 160 << 20;
// No commit for this long counts as a pause.
constexpr auto kIdleAfter = std::chrono::milliseconds(50);
constexpr int kCatchUpPasses = 8;
constexpr int kCatchUpFrames = 256;

// SQLite's own busy wait sleeps 1, 2, 5, 10 ... ms: a commit that meets a
// checkpoint holding the lock for a fraction of a millisecond would lose
// several. This one looks again every 100 us, up to the busy timeout.
constexpr int kBusyStepUs = 100;
int FineBusyWait(void* limit, int count) {
  // The limit is counted on the clock: on a busy machine a 100 us sleep can
  // last a millisecond, and counted in sleeps the restarting checkpoint held
  // every commit off for tens of milliseconds.
  thread_local std::chrono::steady_clock::time_point since;
  auto now = std::chrono::steady_clock::now();
  if (count == 0) {
    since = now;
  } else if (now - since >= std::chrono::milliseconds(*static_cast<int*>(limit))) {
    return 0;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(kBusyStepUs));
  return 1;
}
int busyLimitMs = kBusyTimeoutMs;
// SQLite's page cache, with one step taken out of every commit. A commit
// drops the cached pages past the end of the file, and the cache looks for
// them below its highest key. A page split sorts the new pages by number,
// parking a page under a key past any real page meanwhile, so after any split
// that highest key stays far beyond the file and the commit walked the whole
// cache: a fifth of the writer's time under logins, and more the larger the
// cache. This cache knows which keys it handed out and passes the drop on
// only when a page may lie past the limit.
struct KeyedCache {
  sqlite3_pcache* inner = nullptr;
  unsigned maxFetched = 0;          // no page fetched under a higher key since the last drop
  std::vector<unsigned> rekeyedUp;  // keys above maxFetched that pages were moved to
};
sqlite3_pcache_methods2 innerCache{};

sqlite3_pcache* CacheCreate(int szPage, int szExtra, int bPurgeable) {
  sqlite3_pcache* inner = innerCache.xCreate(szPage, szExtra, bPurgeable);
  if (!inner) return nullptr;
  auto* cache = new (std::nothrow) KeyedCache;
  if (!cache) {
    innerCache.xDestroy(inner);
    return nullptr;
  }
  cache->inner = inner;
  return reinterpret_cast<sqlite3_pcache*>(cache);
}
KeyedCache& CacheOf(sqlite3_pcache* p) { return *reinterpret_cast<KeyedCache*>(p); }
void CacheSize(sqlite3_pcache* p, int n) { innerCache.xCachesize(CacheOf(p).inner, n); }
int CachePages(sqlite3_pcache* p) { return innerCache.xPagecount(CacheOf(p).inner); }
sqlite3_pcache_page* CacheFetch(sqlite3_pcache* p, unsigned key, int create) {
  KeyedCache& c = CacheOf(p);
  sqlite3_pcache_page* page = innerCache.xFetch(c.inner, key, create);
  if (page && key > c.maxFetched) c.maxFetched = key;
  return page;
}
void CacheUnpin(sqlite3_pcache* p, sqlite3_pcache_page* page, int discard) {
  innerCache.xUnpin(CacheOf(p).inner, page, discard);
}
void CacheRekey(sqlite3_pcache* p, sqlite3_pcache_page* page, unsigned oldKey, unsigned newKey) {
  KeyedCache& c = CacheOf(p);
  innerCache.xRekey(c.inner, page, oldKey, newKey);
  auto parked = std::find(c.rekeyedUp.begin(), c.rekeyedUp.end(), oldKey);
  if (parked != c.rekeyedUp.end()) c.rekeyedUp.erase(parked);
  if (newKey > c.maxFetched) c.rekeyedUp.push_back(newKey);
}
void CacheTruncate(sqlite3_pcache* p, unsigned limit) {
  KeyedCache& c = CacheOf(p);
  bool above = c.maxFetched >= limit ||
               std::any_of(c.rekeyedUp.begin(), c.rekeyedUp.end(), [limit](unsigned k) { return k >= limit; });
  if (!above) return;
  innerCache.xTruncate(c.inner, limit);
  c.maxFetched = std::min(c.maxFetched, limit > 0 ? limit - 1 : 0);
  c.rekeyedUp.clear();
}
void CacheDestroy(sqlite3_pcache* p) {
  innerCache.xDestroy(CacheOf(p).inner);
  delete &CacheOf(p);
}
void CacheShrink(sqlite3_pcache* p) { innerCache.xShrink(CacheOf(p).inner); }

// Installs the cache above SQLite's own; does nothing once SQLite has started.
void WrapPageCache() {
  sqlite3_pcache_methods2 inner{};
  if (sqlite3_config(SQLITE_CONFIG_GETPCACHE2, &inner) != SQLITE_OK || !inner.xCreate) return;
  innerCache = inner;
  static sqlite3_pcache_methods2 keyed{};
  keyed.iVersion = 1;
  keyed.pArg = inner.pArg;
  keyed.xInit = inner.xInit;
  keyed.xShutdown = inner.xShutdown;
  keyed.xCreate = CacheCreate;
  keyed.xCachesize = CacheSize;
  keyed.xPagecount = CachePages;
  keyed.xFetch = CacheFetch;
  keyed.xUnpin = CacheUnpin;
  keyed.xRekey = CacheRekey;
  keyed.xTruncate = CacheTruncate;
  keyed.xDestroy = CacheDestroy;
  keyed.xShrink = CacheShrink;
  sqlite3_config(SQLITE_CONFIG_PCACHE2, &keyed);
}

// Flushes the database file and its journal to the disk through the
// connection's own files, under no lock of SQLite's.
void SyncFiles(sqlite3* db) {
  for (int op : {SQLITE_FCNTL_JOURNAL_POINTER, SQLITE_FCNTL_FILE_POINTER}) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", op, &file) == SQLITE_OK && file && file->pMethods) {
      file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
    }
  }
}

// The restarting checkpoint holds the writers' lock while it waits for the
// readers: it gives up after a few milliseconds and tries again later.
int restartLimitMs = 5;

}  // namespace

const std::vector<std::string>& SqliteStore::Migrations() {
  static const std::vector<std::string> steps = {
      // 1: accounts, their credentials and tickets (hashes only), player data,
      // statistics and title data.
      "CREATE TABLE accounts(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE,"
      " display_name TEXT UNIQUE, created INTEGER NOT NULL, last_login INTEGER);"
      "CREATE TABLE credentials(hash TEXT PRIMARY KEY, account_seq INTEGER NOT NULL REFERENCES accounts(seq))"
      " WITHOUT ROWID;"
      "CREATE TABLE tickets(hash TEXT PRIMARY KEY, account_seq INTEGER NOT NULL REFERENCES accounts(seq),"
      " expires INTEGER NOT NULL) WITHOUT ROWID;"
      "CREATE TABLE user_data(account_seq INTEGER NOT NULL REFERENCES accounts(seq), key TEXT NOT NULL,"
      " value TEXT NOT NULL, updated INTEGER NOT NULL, PRIMARY KEY(account_seq, key)) WITHOUT ROWID;"
      "CREATE TABLE statistics(account_seq INTEGER NOT NULL REFERENCES accounts(seq), name TEXT NOT NULL,"
      " value INTEGER NOT NULL, PRIMARY KEY(account_seq, name)) WITHOUT ROWID;"
      "CREATE TABLE title_data(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;",
      // 2: the leaderboard's order and the ticket clean-up read these.
      "CREATE INDEX statistics_board ON statistics(name, value DESC, account_seq);"
      "CREATE INDEX tickets_account ON tickets(account_seq, expires);",
      SqliteGroupTx::Migration(),
      // 4: a login wrote three scattered rows (the ticket by its text hash, the
      // ticket's account index, the account's login time), each a page of the
      // journal. A ticket is now keyed by its hash's first 8 bytes as the rowid,
      // holds the whole hash as 32 bytes and its login time, so a login writes
      // one table row and one small index entry. The old table's tickets end
      // here (a client logs in again on its 401); accounts keep their stored
      // last login for the time before.
      "CREATE TABLE sessions(id INTEGER PRIMARY KEY, hash BLOB NOT NULL,"
      " account_seq INTEGER NOT NULL REFERENCES accounts(seq), login INTEGER NOT NULL, expires INTEGER NOT NULL);"
      "CREATE INDEX sessions_account ON sessions(account_seq, login);"
      "DROP TABLE tickets;",
      // 5: tickets at random places still cost a login two scattered pages,
      // its row and its account's index entry. Tickets are numbered in order
      // now and their text carries the number, so the logins of one commit
      // append to the same last page; the account's last login is back in its
      // row (a small table the logins keep in the cache), and expired tickets
      // are dropped from the table's front. The tickets of migration 4 are
      // found by their hash until they expire.
      "CREATE TABLE tickets(id INTEGER PRIMARY KEY, hash BLOB NOT NULL,"
      " account_seq INTEGER NOT NULL REFERENCES accounts(seq), login INTEGER NOT NULL, expires INTEGER NOT NULL);"
      "UPDATE accounts SET last_login = (SELECT max(login) FROM sessions WHERE account_seq = accounts.seq)"
      " WHERE seq IN (SELECT account_seq FROM sessions);"
      "DROP INDEX sessions_account;",
  };
  return steps;
}

struct SqliteStore::Connection {
  sqlite3* db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements;

  ~Connection() {
    for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw StoreError(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
  }

  void Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      std::string text = message ? message : "unknown error";
      sqlite3_free(message);
      throw StoreError("SQLite: " + text);
    }
  }

  // A statement without rows through the cache (BEGIN, COMMIT).
  void Step(const std::string& sql) {
    sqlite3_stmt* stmt = Prepare(sql);
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) Fail(sql);
  }

  sqlite3_stmt* Prepare(const std::string& sql) {
    auto it = statements.find(sql);
    if (it != statements.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      Fail("prepare");
    }
    statements.emplace(sql, stmt);
    return stmt;
  }

  std::int64_t PragmaInt(const std::string& pragma) {
    sqlite3_stmt* stmt = Prepare("PRAGMA " + pragma);
    std::int64_t value = 0;
    if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    sqlite3_reset(stmt);
    return value;
  }
};

// The board order of each statistic as of one version of the statistics.
// `version` is even while no commit that wrote statistics runs and moves on
// just before and just after each such commit, so a read whose transaction
// began on an even version and finds it unchanged once it holds its snapshot
// sees exactly the statistics of that version.
struct SqliteStore::Ranks {
  struct Entry {
    std::int64_t value;
    std::int64_t seq;
  };
  using Order = std::vector<Entry>;
  struct Board {
    std::uint64_t version = 0;
    std::shared_ptr<const Order> order;
    bool building = false;
  };

  std::atomic<std::uint64_t> version{0};
  std::mutex mutex;
  std::unordered_map<std::string, Board> boards;

  static bool Before(const Entry& a, const Entry& b) { return a.value != b.value ? a.value > b.value : a.seq < b.seq; }

  // The position from the copy of `begun`'s version, taken now from this
  // snapshot if there is none yet; nullopt when statistics were committed
  // since the transaction began, or another read is taking the copy.
  std::optional<std::int64_t> Position(Connection& c, std::uint64_t begun, const std::string& name, std::int64_t seq,
                                       std::int64_t value);
};

namespace {

// A statement of the connection's cache.
class Query : public SqliteStatement {
 public:
  Query(SqliteStore::Connection& c, const std::string& sql) : SqliteStatement(c.db, c.Prepare(sql)) {}
};

constexpr const char* kAccountColumns = "SELECT seq, id, display_name, created FROM accounts ";

// The account in the row's columns from `from` on (seq, id, display_name, created).
Account AccountAt(Query& q, int from) {
  Account a;
  a.seq = q.Int(from);
  a.id = q.Text(from + 1);
  a.displayName = q.OptText(from + 2);
  a.created = q.Int(from + 3);
  return a;
}

std::optional<Account> ReadAccount(Query& q) {
  if (!q.Step()) return std::nullopt;
  return AccountAt(q, 0);
}

// A ticket's row: the hash's first 8 bytes are its key, all 32 are compared.
struct TicketKey {
  std::int64_t id = 0;
  std::array<unsigned char, 32> bytes{};
};

// Nullopt unless `hex` is 64 hexadecimal digits.
std::optional<TicketKey> ParseTicketHash(const std::string& hex) {
  if (hex.size() != 64) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  TicketKey key;
  std::uint64_t id = 0;
  for (std::size_t i = 0; i < key.bytes.size(); ++i) {
    int hi = digit(hex[2 * i]);
    int lo = digit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    key.bytes[i] = static_cast<unsigned char>(hi << 4 | lo);
    if (i < 8) id = id << 8 | key.bytes[i];
  }
  key.id = static_cast<std::int64_t>(id);
  return key;
}

// Whether column `col` holds exactly these bytes, looked at in full whatever
// they hold, so that the time taken tells nothing of where they differ.
bool SameHash(Query& q, int col, const std::array<unsigned char, 32>& bytes) {
  auto [stored, size] = q.Blob(col);
  if (size != bytes.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) diff |= static_cast<unsigned char>(stored[i] ^ bytes[i]);
  return diff == 0;
}

// A login drops at most this many expired tickets: enough to keep up with
// the ones it adds, and to catch up after a pause without holding up a commit.
constexpr std::int64_t kDropAtOnce = 64;

// Board rows chosen on the statistics index alone (`where` ends with its
// ORDER BY), joined with their accounts afterwards; binds the name first and
// the limit last.
std::string RowsOf(const std::string& where, const std::string& order) {
  return "SELECT a.id, a.display_name, s.value FROM (SELECT account_seq, value FROM statistics WHERE " + where +
         " LIMIT ?) s JOIN accounts a ON a.seq = s.account_seq ORDER BY " + order;
}

std::vector<BoardRow> Rows(Query& q) {
  std::vector<BoardRow> rows;
  while (q.Step()) rows.push_back(BoardRow{q.Text(0), q.OptText(1), q.Int(2)});
  return rows;
}

class SqliteTx final : public StoreTx {
 public:
  // `ranks` only for reads: a write may hold statistics of its own not yet
  // committed.
  // `legacyUntil`: tickets of migration 4 are looked for while the clock is
  // before it (0: none are left).
  SqliteTx(SqliteStore::Connection& c, std::atomic<std::int64_t>* legacyUntil, SqliteStore::Ranks* ranks = nullptr,
           std::uint64_t begun = 0)
      : c_(c),
        groups_(c.db, [&c](const std::string& sql) { return c.Prepare(sql); }),
        legacyUntil_(legacyUntil),
        ranks_(ranks),
        begun_(begun) {}

  GroupStoreTx& Groups() override { return groups_; }
  bool WroteStatistics() const { return wroteStatistics_; }

  std::optional<Account> AccountBySeq(std::int64_t seq) override {
    Query q(c_, std::string(kAccountColumns) + "WHERE seq = ?");
    q.Bind(seq);
    return ReadAccount(q);
  }
  std::optional<Account> AccountById(const std::string& id) override {
    Query q(c_, std::string(kAccountColumns) + "WHERE id = ?");
    q.Bind(id);
    return ReadAccount(q);
  }
  std::optional<Account> AccountByName(const std::string& name) override {
    Query q(c_, std::string(kAccountColumns) + "WHERE display_name = ?");
    q.Bind(name);
    return ReadAccount(q);
  }
  std::optional<Account> AccountByCredential(const std::string& credentialHash) override {
    Query q(c_,
            "SELECT a.seq, a.id, a.display_name, a.created FROM credentials c"
            " JOIN accounts a ON a.seq = c.account_seq WHERE c.hash = ?");
    q.Bind(credentialHash);
    return ReadAccount(q);
  }
  std::optional<Account> CreateAccount(const std::string& id, const std::string& credentialHash,
                                       std::int64_t now) override {
    {
      Query q(c_, "INSERT INTO accounts(id, created) VALUES (?, ?)");
      if (!q.Bind(id).Bind(now).Exec()) return std::nullopt;
    }
    std::int64_t seq = sqlite3_last_insert_rowid(c_.db);
    Query q(c_, "INSERT INTO credentials(hash, account_seq) VALUES (?, ?)");
    if (!q.Bind(credentialHash).Bind(seq).Exec()) throw StoreError("credential already in use");
    return AccountBySeq(seq);
  }
  bool SetDisplayName(std::int64_t seq, const std::string& name) override {
    Query q(c_, "UPDATE accounts SET display_name = ? WHERE seq = ?");
    return q.Bind(name).Bind(seq).Exec();
  }

  std::int64_t NextTicketNumber() override {
    Query q(c_, "SELECT coalesce(max(id), 0) + 1 FROM tickets");
    return q.Step() ? q.Int(0) : 1;
  }
  void AddTicket(std::int64_t number, const std::string& ticketHash, std::int64_t seq, std::int64_t login,
                 std::int64_t expires) override {
    std::optional<TicketKey> key = ParseTicketHash(ticketHash);
    if (!key) throw StoreError("a ticket hash is 64 hexadecimal digits");
    {
      Query q(c_, "INSERT INTO tickets(id, hash, account_seq, login, expires) VALUES (?, ?, ?, ?, ?)");
      q.Bind(number).BindBlob(key->bytes.data(), key->bytes.size()).Bind(seq).Bind(login).Bind(expires);
      if (!q.Exec()) throw StoreError("ticket number in use");
    }
    Query q(c_, "UPDATE accounts SET last_login = ? WHERE seq = ?");
    q.Bind(login).Bind(seq).MustExec("last login");
  }
  std::optional<std::int64_t> LastLogin(std::int64_t seq) override {
    Query q(c_, "SELECT last_login FROM accounts WHERE seq = ?");
    q.Bind(seq);
    if (!q.Step() || q.IsNull(0)) return std::nullopt;
    return q.Int(0);
  }
  void DropExpiredTickets(std::int64_t now) override {
    std::optional<std::int64_t> last;
    {
      Query q(c_, "SELECT id, expires FROM tickets ORDER BY id LIMIT ?");
      q.Bind(kDropAtOnce);
      while (q.Step() && q.Int(1) <= now) last = q.Int(0);
    }
    if (last) {
      Query q(c_, "DELETE FROM tickets WHERE id <= ?");
      q.Bind(*last).MustExec("ticket drop");
    }
    // Every ticket of migration 4 has expired: they go at once. Should this
    // request be refused, they stay behind unused until the next start.
    if (legacyUntil_ && legacyUntil_->load() != 0 && now >= legacyUntil_->load()) {
      Query q(c_, "DELETE FROM sessions");
      q.MustExec("ticket drop");
      legacyUntil_->store(0);
    }
  }
  std::optional<Account> AccountByTicket(std::optional<std::int64_t> number, const std::string& ticketHash,
                                         std::int64_t now) override {
    std::optional<TicketKey> key = ParseTicketHash(ticketHash);
    if (!key) return std::nullopt;
    if (number) {
      Query q(c_,
              "SELECT t.hash, a.seq, a.id, a.display_name, a.created FROM tickets t"
              " JOIN accounts a ON a.seq = t.account_seq WHERE t.id = ? AND t.expires > ?");
      q.Bind(*number).Bind(now);
      if (q.Step() && SameHash(q, 0, key->bytes)) return AccountAt(q, 1);
      return std::nullopt;
    }
    // A ticket of migration 4, keyed by its hash's first 8 bytes.
    if (!legacyUntil_ || now >= legacyUntil_->load()) return std::nullopt;
    Query q(c_,
            "SELECT t.hash, a.seq, a.id, a.display_name, a.created FROM sessions t"
            " JOIN accounts a ON a.seq = t.account_seq WHERE t.id = ? AND t.expires > ?");
    q.Bind(key->id).Bind(now);
    if (q.Step() && SameHash(q, 0, key->bytes)) return AccountAt(q, 1);
    return std::nullopt;
  }

  std::optional<StoredValue> UserValue(std::int64_t seq, const std::string& key) override {
    Query q(c_, "SELECT value, updated FROM user_data WHERE account_seq = ? AND key = ?");
    q.Bind(seq).Bind(key);
    if (!q.Step()) return std::nullopt;
    return StoredValue{q.Text(0), q.Int(1)};
  }
  std::map<std::string, StoredValue> UserValues(std::int64_t seq) override {
    Query q(c_, "SELECT key, value, updated FROM user_data WHERE account_seq = ?");
    q.Bind(seq);
    std::map<std::string, StoredValue> out;
    while (q.Step()) out[q.Text(0)] = StoredValue{q.Text(1), q.Int(2)};
    return out;
  }
  void SetUserValue(std::int64_t seq, const std::string& key, const std::string& value, std::int64_t now) override {
    Query q(c_,
            "INSERT INTO user_data(account_seq, key, value, updated) VALUES (?, ?, ?, ?)"
            " ON CONFLICT(account_seq, key) DO UPDATE SET value = excluded.value, updated = excluded.updated");
    if (!q.Bind(seq).Bind(key).Bind(value).Bind(now).Exec()) throw StoreError("player data not written");
  }

  std::optional<std::int64_t> Statistic(std::int64_t seq, const std::string& name) override {
    Query q(c_, "SELECT value FROM statistics WHERE account_seq = ? AND name = ?");
    q.Bind(seq).Bind(name);
    if (!q.Step()) return std::nullopt;
    return q.Int(0);
  }
  std::map<std::string, std::int64_t> Statistics(std::int64_t seq) override {
    Query q(c_, "SELECT name, value FROM statistics WHERE account_seq = ?");
    q.Bind(seq);
    std::map<std::string, std::int64_t> out;
    while (q.Step()) out[q.Text(0)] = q.Int(1);
    return out;
  }
  void SetStatistic(std::int64_t seq, const std::string& name, std::int64_t value) override {
    wroteStatistics_ = true;
    Query q(c_,
            "INSERT INTO statistics(account_seq, name, value) VALUES (?, ?, ?)"
            " ON CONFLICT(account_seq, name) DO UPDATE SET value = excluded.value");
    if (!q.Bind(seq).Bind(name).Bind(value).Exec()) throw StoreError("statistic not written");
  }
  std::int64_t BoardPosition(const std::string& name, std::int64_t seq, std::int64_t value) override {
    if (ranks_ && begun_ % 2 == 0) {
      // The snapshot must be held before the version is compared.
      Statistic(seq, name);
      if (auto position = ranks_->Position(c_, begun_, name, seq, value)) return *position;
    }
    Query q(c_,
            "SELECT (SELECT COUNT(*) FROM statistics WHERE name = ? AND value > ?)"
            " + (SELECT COUNT(*) FROM statistics WHERE name = ? AND value = ? AND account_seq < ?)");
    q.Bind(name).Bind(value).Bind(name).Bind(value).Bind(seq);
    return q.Step() ? q.Int(0) : 0;
  }
  std::vector<BoardRow> BoardTop(const std::string& name, std::int64_t limit) override {
    Query q(c_, RowsOf("name = ? ORDER BY value DESC, account_seq", "s.value DESC, s.account_seq"));
    q.Bind(name).Bind(limit);
    return Rows(q);
  }
  // Walks the board's index from the account outwards: ties first, then the
  // other values, so that no offset or count is scanned.
  std::vector<BoardRow> BoardNear(const std::string& name, std::int64_t seq, std::int64_t value, std::int64_t limit,
                                  bool ahead) override {
    std::vector<BoardRow> rows;
    {
      Query q(c_, ahead ? RowsOf("name = ? AND value = ? AND account_seq < ? ORDER BY account_seq DESC",
                                 "s.account_seq DESC")
                        : RowsOf("name = ? AND value = ? AND account_seq >= ? ORDER BY account_seq", "s.account_seq"));
      q.Bind(name).Bind(value).Bind(seq).Bind(limit);
      rows = Rows(q);
    }
    if (static_cast<std::int64_t>(rows.size()) < limit) {
      Query q(c_,
              ahead ? RowsOf("name = ? AND value > ? ORDER BY value, account_seq DESC", "s.value, s.account_seq DESC")
                    : RowsOf("name = ? AND value < ? ORDER BY value DESC, account_seq", "s.value DESC, s.account_seq"));
      q.Bind(name).Bind(value).Bind(limit - static_cast<std::int64_t>(rows.size()));
      for (BoardRow& row : Rows(q)) rows.push_back(std::move(row));
    }
    return rows;
  }

  std::map<std::string, std::string> TitleData() override {
    Query q(c_, "SELECT key, value FROM title_data");
    std::map<std::string, std::string> out;
    while (q.Step()) out[q.Text(0)] = q.Text(1);
    return out;
  }
  void SetTitleData(const std::string& key, const std::string& value) override {
    Query q(c_,
            "INSERT INTO title_data(key, value) VALUES (?, ?)"
            " ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!q.Bind(key).Bind(value).Exec()) throw StoreError("title data not written");
  }

 private:
  SqliteStore::Connection& c_;
  SqliteGroupTx groups_;
  std::atomic<std::int64_t>* legacyUntil_;
  SqliteStore::Ranks* ranks_;
  std::uint64_t begun_;
  bool wroteStatistics_ = false;
};

}  // namespace

std::optional<std::int64_t> SqliteStore::Ranks::Position(Connection& c, std::uint64_t begun, const std::string& name,
                                                         std::int64_t seq, std::int64_t value) {
  std::shared_ptr<const Order> order;
  {
    std::lock_guard lock(mutex);
    if (version.load() != begun) return std::nullopt;
    Board& board = boards[name];
    if (board.order && board.version == begun) {
      order = board.order;
    } else if (board.building) {
      return std::nullopt;
    } else {
      board.building = true;
    }
  }
  if (!order) {
    auto built = std::make_shared<Order>();
    try {
      Query q(c, "SELECT value, account_seq FROM statistics WHERE name = ? ORDER BY value DESC, account_seq");
      q.Bind(name);
      while (q.Step()) built->push_back(Entry{q.Int(0), q.Int(1)});
    } catch (...) {
      std::lock_guard lock(mutex);
      boards[name].building = false;
      throw;
    }
    std::lock_guard lock(mutex);
    Board& board = boards[name];
    board.building = false;
    if (version.load() != begun) return std::nullopt;
    board.order = built;
    board.version = begun;
    order = std::move(built);
  }
  auto at = std::lower_bound(order->begin(), order->end(), Entry{value, seq}, Before);
  return static_cast<std::int64_t>(at - order->begin());
}

// Hands a pooled connection back however the transaction ends.
class SqliteStore::Lease {
 public:
  explicit Lease(SqliteStore& store) : store_(store), c_(store.Acquire()) {}
  ~Lease() { store_.Release(std::move(c_)); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  Connection& operator*() { return *c_; }

 private:
  SqliteStore& store_;
  std::unique_ptr<Connection> c_;
};

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)), ranks_(std::make_unique<Ranks>()) {
  // SQLite's allocation statistics take one process-wide mutex on every
  // allocation, which the request threads would queue on. Set before SQLite
  // starts; later it has no effect.
  static std::once_flag configured;
  std::call_once(configured, [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    WrapPageCache();
  });
  Lease c(*this);
  (*c).Exec("BEGIN IMMEDIATE");
  try {
    std::int64_t version = (*c).PragmaInt("user_version");
    const auto& steps = Migrations();
    if (version > static_cast<std::int64_t>(steps.size())) {
      throw StoreError("the database " + path_ + " has schema " + std::to_string(version) +
                       ", newer than this server's " + std::to_string(steps.size()));
    }
    for (auto i = static_cast<std::size_t>(version); i < steps.size(); ++i) {
      (*c).Exec(steps[i]);
      (*c).Exec("PRAGMA user_version = " + std::to_string(i + 1));
    }
    {
      Query q(*c, "SELECT coalesce(max(expires), 0) FROM sessions");
      legacyUntil_ = q.Step() ? q.Int(0) : 0;
    }
    (*c).Exec("COMMIT");
  } catch (...) {
    sqlite3_exec((*c).db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  checkpointer_ = std::thread([this] { Checkpoints(); });
  writer_ = std::thread([this] { Writes(); });
}

SqliteStore::~SqliteStore() {
  {
    std::lock_guard lock(queueMutex_);
    closing_ = true;
  }
  queueWake_.notify_all();
  if (writer_.joinable()) writer_.join();
  {
    std::lock_guard lock(checkpointMutex_);
    stopping_ = true;
  }
  checkpointWake_.notify_all();
  if (checkpointer_.joinable()) checkpointer_.join();
}

// Moves committed pages from the journal into the database a few times a
// second. A passive checkpoint waits for no reader or writer, so the flush it
// ends with never holds up a request.
void SqliteStore::Checkpoints() {
  auto c = std::make_unique<Connection>();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path_.c_str(), &c->db, flags, nullptr) != SQLITE_OK) return;
  sqlite3_busy_handler(c->db, FineBusyWait, &busyLimitMs);
  // A connection that has not read the file yet does not know it is in WAL
  // mode: its checkpoints would do nothing and the journal would grow for as
  // long as the server runs.
  std::int64_t restartFrames = 0;
  std::int64_t forcedFrames = 0;
  try {
    c->Exec("PRAGMA journal_mode");
    std::int64_t pageBytes = std::max<std::int64_t>(c->PragmaInt("page_size"), 512);
    restartFrames = kRestartBytes / pageBytes;
    forcedFrames = kForcedRestartBytes / pageBytes;
  } catch (const StoreError&) {
    return;
  }
  sqlite3_busy_handler(c->db, FineBusyWait, &restartLimitMs);
  std::unique_lock lock(checkpointMutex_);
  while (!stopping_) {
    checkpointWake_.wait_for(lock, std::chrono::milliseconds(200));
    lock.unlock();
    int logFrames = 0;
    int copied = 0;
    sqlite3_wal_checkpoint_v2(c->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    // Under steady traffic the journal is never idle long enough to start
    // over by itself. A restarting checkpoint lets the next commit write from
    // the journal's start again, but it holds every commit off while it
    // copies what is left, flushes the journal and the file and waits for
    // the readers: 5-50 ms on a disk that the passive rounds keep busy. So it
    // runs when the writes pause, or past a larger size under any load, and
    // first the passive rounds bring what is left down to a few pages and
    // the files are flushed without a lock, so that its own flushes find
    // little to write.
    bool idle = std::chrono::steady_clock::now() -
                    std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(lastCommit_.load())) >
                kIdleAfter;
    if (logFrames > (idle ? restartFrames : forcedFrames)) {
      for (int pass = 0; pass < kCatchUpPasses && logFrames - copied > kCatchUpFrames; ++pass)
        sqlite3_wal_checkpoint_v2(c->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
      SyncFiles(c->db);
      sqlite3_wal_checkpoint_v2(c->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
      sqlite3_wal_checkpoint_v2(c->db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    }
    lock.lock();
  }
}

std::unique_ptr<SqliteStore::Connection> SqliteStore::Acquire() {
  {
    std::lock_guard lock(poolMutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return c;
    }
  }
  return Open();
}

std::unique_ptr<SqliteStore::Connection> SqliteStore::Open() {
  auto c = std::make_unique<Connection>();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path_.c_str(), &c->db, flags, nullptr) != SQLITE_OK) c->Fail("cannot open " + path_);
  sqlite3_busy_handler(c->db, FineBusyWait, &busyLimitMs);
  // Checkpoints run on their own thread (see Checkpoints), not in a commit.
  // A new file gets 1 KiB pages: a commit writes each page it changes to the
  // journal whole, and a login changes three scattered rows, so 4 KiB pages
  // wrote four times the bytes (a file made before keeps its page size).
  // No memory mapping: a connection drops its mapping at the first
  // transaction after another connection's commit, and unmapping holds up
  // every thread's page faults; under steady writes the readers unmapped and
  // mapped again all the time. Reads go through the page cache instead.
  c->Exec(
      "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA "
      "wal_autocheckpoint=0;"
      " PRAGMA mmap_size=0;");
  return c;
}

void SqliteStore::Release(std::unique_ptr<Connection> connection) {
  if (!connection) return;
  std::lock_guard lock(poolMutex_);
  idle_.push_back(std::move(connection));
}

void SqliteStore::Run(bool write, const std::function<void(StoreTx&)>& fn) {
  if (write) return Group(fn);
  Lease c(*this);
  std::uint64_t begun = ranks_->version.load();
  (*c).Step("BEGIN");
  try {
    SqliteTx tx(*c, &legacyUntil_, ranks_.get(), begun);
    fn(tx);
    (*c).Step("COMMIT");
  } catch (...) {
    sqlite3_exec((*c).db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// Writes that arrive while a commit runs are committed together by the
// writer thread: one commit serves many requests, each request inside a
// savepoint of its own, so a refused one undoes only its own changes. The
// requests of a commit wait on one flag. Waking them one by one cost the
// writer about a millisecond a commit under load, so it wakes one and that
// one wakes the rest while the next commit runs. They wait on a condition
// variable: an atomic wait spins and yields first, which took a sixth of the
// request threads' time.
struct SqliteStore::WriteJob {
  const std::function<void(StoreTx&)>* fn = nullptr;
  std::exception_ptr error;
};

struct SqliteStore::Batch {
  std::vector<WriteJob*> jobs;
  std::mutex mutex;
  std::condition_variable wake;
  bool done = false;
  bool woken = false;
};

void SqliteStore::Group(const std::function<void(StoreTx&)>& fn) {
  WriteJob job;
  job.fn = &fn;
  std::shared_ptr<Batch> batch;
  {
    std::lock_guard lock(queueMutex_);
    if (!queued_) queued_ = std::make_shared<Batch>();
    queued_->jobs.push_back(&job);
    batch = queued_;
  }
  queueWake_.notify_one();
  bool first = false;
  {
    std::unique_lock lock(batch->mutex);
    batch->wake.wait(lock, [&] { return batch->done; });
    first = !std::exchange(batch->woken, true);
  }
  if (first) batch->wake.notify_all();
  if (job.error) std::rethrow_exception(job.error);
}

void SqliteStore::Writes() {
  std::unique_lock lock(queueMutex_);
  for (;;) {
    queueWake_.wait(lock, [this] { return queued_ || closing_; });
    if (!queued_) return;
    std::shared_ptr<Batch> batch = std::move(queued_);
    queued_.reset();
    lock.unlock();
    Commit(batch->jobs);
    lastCommit_.store(std::chrono::steady_clock::now().time_since_epoch().count());
    {
      std::lock_guard done(batch->mutex);
      batch->done = true;
    }
    batch->wake.notify_one();
    lock.lock();
  }
}

void SqliteStore::Commit(const std::vector<WriteJob*>& batch) {
  try {
    // The writer keeps a connection of its own: a connection that another
    // one's commit has overtaken drops all its cached pages at its next
    // transaction, while the writer's own commits leave its cache valid.
    if (!writerConnection_) {
      writerConnection_ = Open();
      // Its cache lasts, so it may hold the pages the writes touch: 64 MiB.
      writerConnection_->Exec("PRAGMA cache_size=-65536");
    }
    Connection* c = writerConnection_.get();
    (*c).Step("BEGIN IMMEDIATE");
    try {
      SqliteTx tx(*c, &legacyUntil_);
      for (auto& j : batch) {
        (*c).Step("SAVEPOINT request");
        try {
          (*j->fn)(tx);
          (*c).Step("RELEASE request");
        } catch (...) {
          j->error = std::current_exception();
          (*c).Step("ROLLBACK TO request");
          (*c).Step("RELEASE request");
        }
      }
      // Board copies of the version before this commit stop serving reads.
      bool ranked = tx.WroteStatistics();
      if (ranked) ranks_->version.fetch_add(1);
      try {
        (*c).Step("COMMIT");
      } catch (...) {
        if (ranked) ranks_->version.fetch_add(1);
        throw;
      }
      if (ranked) ranks_->version.fetch_add(1);
    } catch (...) {
      sqlite3_exec((*c).db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  } catch (...) {
    // The commit failed: none of the batch is kept.
    for (auto& j : batch) {
      if (!j->error) j->error = std::current_exception();
    }
  }
}

void SqliteStore::Read(const std::function<void(StoreTx&)>& fn) { Run(false, fn); }
void SqliteStore::Write(const std::function<void(StoreTx&)>& fn) { Run(true, fn); }

std::string SqliteStore::Describe() {
  Lease c(*this);
  sqlite3_stmt* stmt = (*c).Prepare("PRAGMA journal_mode");
  std::string journal =
      sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "?";
  sqlite3_reset(stmt);
  std::int64_t sync = (*c).PragmaInt("synchronous");
  std::int64_t page = (*c).PragmaInt("page_size");
  const char* syncNames[] = {"OFF", "NORMAL", "FULL", "EXTRA"};
  return "SQLite " + std::string(sqlite3_libversion()) + ", journal_mode=" + journal +
         ", synchronous=" + (sync >= 0 && sync < 4 ? syncNames[sync] : "?") + ", page_size=" + std::to_string(page) +
         ", busy_timeout=" + std::to_string(kBusyTimeoutMs) +
         " ms (looked at every 100 us), mmap_size=0, wal_autocheckpoint=0 with passive checkpoints on a "
         "thread, one connection per worker, writes grouped by a writer thread (with a connection of its own) into "
         "shared commits with a savepoint per request";
}

}  // namespace server
