/*
 * Tests the SQLite store, mostly without HTTP, and the web server's choice between plain HTTP and
 * TLS. The store is used through Write and Read, which run a callback inside a transaction; an
 * exception from a Write callback undoes that transaction and reaches the caller. Migrations,
 * expiry, rollback, the journal and the leaderboard each get a fresh database in a temporary
 * folder, and some tests open the same file with SQLite directly to prepare or inspect it. The
 * last group runs many clients against one server at once and then checks that no write was lost,
 * doubled or put out of order.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <chrono>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/HttpServer.h"
#include "server/SqliteStore.h"
#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

// Opens a connection of its own, so it sees what is committed in the file and not what the store
// may hold in memory. The result is the first column of the first row, or -1 if there is no row.
std::int64_t QueryInt(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  std::int64_t value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
  // The statement has to go before the connection: sqlite3_close refuses to close while one is
  // still open.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

// Runs several statements separated by semicolons and stops at the first that fails. A failed
// ASSERT leaves this helper only, and the calling test goes on.
void ExecSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message was allocated by SQLite and must be released by it. It stays null on success,
  // which sqlite3_free accepts.
  sqlite3_free(error);
  sqlite3_close(db);
}

// The SQL of the first `count` migrations.
std::string FirstMigrations(std::size_t count) {
  std::string sql;
  for (std::size_t i = 0; i < count; ++i) sql += server::SqliteStore::Migrations()[i];
  // user_version records how many migrations a file has had. Setting it makes the new file look
  // like one left by an older server, so that only the later migrations are applied when it is
  // opened.
  return sql + "PRAGMA user_version = " + std::to_string(count) + ";";
}

// SQLite reads two hex digits as one byte, so a hash of 64 digits becomes a blob of 32 bytes.
std::string BlobLiteral(const std::string& hex) { return "X'" + hex + "'"; }

TEST(ServerStoreTest, AnOlderDatabaseIsMigratedWithItsAccountsKept) {
  const std::int64_t storedLogin = 1798351200;  // 2026-12-27 06:00:00 UTC
  const std::string oldTicket(64, 'e');
  const std::string oldHash = TicketHash(oldTicket);
  const std::string expires = std::to_string(storedLogin + 86400);
  struct Case {
    const char* what;
    std::size_t schema;
    std::int64_t accountLastLogin;  // as the account row holds it
    std::string ticketSql;
    int oldTicketStatus;  // an hour after its login
  };
  // In the second case the account row is five hours behind its ticket, so a migration that
  // ignored the ticket would report 01:00 instead of 06:00. The session id is the first 16 hex
  // digits of the hash, read as unsigned because they can exceed the signed range, then cast to
  // SQLite's signed integer: ffffffffffffffff becomes -1.
  const Case cases[] = {
      // The first schema's tickets end with migration 4: the client logs in again.
      {"first schema", 1, storedLogin,
       "INSERT INTO tickets(hash, account_seq, expires) VALUES ('" + oldHash + "', 1, " + expires + ");", 401},
      // Migration 4 kept the last login in the newest ticket; its tickets work
      // until they expire.
      {"tickets by hash", 4, storedLogin - 5 * 3600,
       "INSERT INTO sessions(id, hash, account_seq, login, expires) VALUES (" +
           std::to_string(static_cast<std::int64_t>(std::stoull(oldHash.substr(0, 16), nullptr, 16))) + ", " +
           BlobLiteral(oldHash) + ", 1, " + std::to_string(storedLogin) + ", " + expires + ");",
       200},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TempFolder folder;
    std::string path = (folder.path() / "old.db").string();
    // One player with a credential, a value, a last login and a ticket that
    // has not expired yet.
    ExecSql(path, FirstMigrations(k.schema) +
                      "INSERT INTO accounts(seq, id, display_name, created, last_login) VALUES"
                      " (1, '00112233aabbccdd', 'Veteran', 1798000000, " +
                      std::to_string(k.accountLastLogin) +
                      ");"
                      "INSERT INTO credentials(hash, account_seq) VALUES ('" +
                      Sha256Hex("custom\nold-device") +
                      "', 1);"
                      "INSERT INTO user_data(account_seq, key, value, updated) VALUES (1, 'GeneralData', 'kept', "
                      "1798000000);" +
                      k.ticketSql);

    // The server calls the clock while the test changes it, hence the atomic. It is declared
    // before the server, and so destroyed after it, because the clock function refers to it.
    std::atomic<std::int64_t> now{storedLogin + 3600};
    server::EmbeddedServer s;
    s.Start(path, kDataDir, [&now] { return now.load(); });
    const auto latest = static_cast<std::int64_t>(server::SqliteStore::Migrations().size());
    EXPECT_EQ(QueryInt(path, "PRAGMA user_version"), latest);
    EXPECT_EQ(QueryInt(path, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'statistics_board'"), 1);
    Connection c(s.Port());
    EXPECT_EQ(c.PostRaw("/Client/GetTitleData", "{}", oldTicket).status, k.oldTicketStatus);
    // CreateAccount is true, yet no account may be created: the migrated credential has to lead to
    // the old id.
    Answer first = c.Post("/Client/LoginWithCustomID", Json{{"CustomId", "old-device"}, {"CreateAccount", true}});
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.data()["PlayFabId"], "00112233aabbccdd");
    EXPECT_EQ(first.data()["NewlyCreated"], false);
    EXPECT_EQ(first.data()["LastLoginTime"], "2026-12-27T06:00:00Z");
    Player p{first.data()["SessionTicket"].get<std::string>(), "00112233aabbccdd"};
    EXPECT_EQ(c.Read(p, "GeneralData"), "kept");
    now += 60;
    Answer second = c.Post("/Client/LoginWithCustomID", Json{{"CustomId", "old-device"}});
    ASSERT_EQ(second.status, 200) << second.body.dump();
    // The first login took place at 07:00:00 and the clock is now at 07:01:00. The answer gives
    // the earlier login, not the current one.
    EXPECT_EQ(second.data()["LastLoginTime"], "2026-12-27T07:00:00Z");
    // The two new logins have not ended the old ticket where it was still valid.
    EXPECT_EQ(c.PostRaw("/Client/GetTitleData", "{}", oldTicket).status, k.oldTicketStatus);
    // Once the old ticket has expired it is refused, and the next login
    // drops what is left of the old table.
    now = storedLogin + 86400;
    EXPECT_EQ(c.PostRaw("/Client/GetTitleData", "{}", oldTicket).status, 401);
    ASSERT_EQ(c.Post("/Client/LoginWithCustomID", Json{{"CustomId", "old-device"}}).status, 200);
    EXPECT_EQ(QueryInt(path, "SELECT COUNT(*) FROM sessions"), 0);
    // This ticket was issued an hour after the old one, so it is still valid when the old one has
    // gone.
    EXPECT_EQ(c.PostRaw("/Client/GetTitleData", "{}", p.ticket).status, 200);
    std::string settings = s.GetStore().Describe();
    EXPECT_NE(settings.find("journal_mode=wal"), std::string::npos) << settings;
    EXPECT_NE(settings.find("synchronous=NORMAL"), std::string::npos) << settings;
  }
}

TEST(ServerStoreTest, ADatabaseNewerThanTheServerIsRefused) {
  TempFolder folder;
  std::string path = (folder.path() / "new.db").string();
  ExecSql(path, "PRAGMA user_version = 99;");
  // The variable needs its name: without one, the statement would declare a new store called path
  // instead of opening the file.
  EXPECT_THROW(server::SqliteStore store(path), server::StoreError);
}

TEST(ServerStoreTest, PlainHttpIsServedOnLoopbackOnly) {
  TempFolder folder;
  server::SqliteStore store((folder.path() / "bind.db").string());
  server::Service service(store);
  // The whole 127.x.x.x range counts as loopback, as do the IPv6 address ::1 and the name
  // localhost.
  for (const char* address : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) {
    EXPECT_TRUE(server::IsLoopback(address)) << address;
  }
  for (const char* address : {"0.0.0.0", "192.168.1.4", "::", "10.0.0.1"}) {
    EXPECT_FALSE(server::IsLoopback(address)) << address;
    server::HttpOptions options;
    options.bind = address;
    try {
      // The refusal comes from the constructor, before Start, so the server does not listen on the
      // address even for a moment.
      server::HttpServer http(service, options);
      ADD_FAILURE() << "served plain HTTP on " << address;
    } catch (const server::ConfigError& e) {
      EXPECT_NE(std::string(e.what()).find("in the clear"), std::string::npos) << e.what();
    }
  }
  // A certificate without its key is a configuration error. It must not lead to a server that
  // quietly falls back to plain HTTP.
  server::HttpOptions halfTls;
  halfTls.tlsCert = "cert.pem";
  EXPECT_THROW(server::HttpServer(service, halfTls), server::ConfigError);
}

TEST(ServerStoreTest, ARefusedWriteUndoesOnlyItsOwnChangesAmongSimultaneousOnes) {
  TempFolder folder;
  server::SqliteStore store((folder.path() / "writes.db").string());
  constexpr int kWriters = 48;
  std::vector<std::int64_t> seqs;
  store.Write([&](server::StoreTx& tx) {
    for (int i = 0; i < kWriters; ++i) {
      seqs.push_back(tx.CreateAccount("acct" + std::to_string(1000000000000 + i), "cred" + std::to_string(i), 0)->seq);
    }
  });
  std::atomic<int> refusedSeen{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kWriters; ++i) {
    // The index is captured by value, because the loop goes on changing it while the thread runs.
    threads.emplace_back([&, i] {
      for (int k = 0; k < 20; ++k) {
        try {
          store.Write([&](server::StoreTx& tx) {
            // An account starts without a Building value. An even writer ends with its last one,
            // 19, and an odd writer must end with none, even though it wrote 20 times.
            tx.SetUserValue(seqs[i], "Building", std::to_string(k), k);
            // Every other writer is refused after its write, as a request
            // failing half-way would be.
            if (i % 2) throw std::runtime_error("refused");
          });
        } catch (const std::runtime_error&) {
          ++refusedSeen;
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  // 24 of the 48 writers are refused 20 times each, which makes 480 exceptions. Each must reach
  // the thread whose write caused it.
  EXPECT_EQ(refusedSeen.load(), kWriters / 2 * 20);
  store.Read([&](server::StoreTx& tx) {
    for (int i = 0; i < kWriters; ++i) {
      auto value = tx.UserValue(seqs[i], "Building");
      if (i % 2) {
        EXPECT_FALSE(value) << i;
      } else {
        ASSERT_TRUE(value) << i;
        EXPECT_EQ(value->value, "19");
      }
    }
  });
}

// Refused requests drop the pages they had added at the file's end, and
// logins split the tickets' last pages all the time: the file must stay whole
// and every ticket must be found, in this store and in one opened afresh.
TEST(ServerStoreTest, TicketsSurviveSplitsAndRefusedWrites) {
  TempFolder folder;
  std::string path = (folder.path() / "tickets.db").string();
  constexpr int kAccounts = 20;
  constexpr int kTickets = 3000;
  auto hashOf = [](int i) { return Sha256Hex("ticket-" + std::to_string(i)); };
  std::vector<std::int64_t> seqs;
  std::vector<std::int64_t> numbers;
  // Used on the running store and again on the reopened one, so both must give the same answers
  // from the file.
  auto check = [&](server::SqliteStore& store) {
    store.Read([&](server::StoreTx& tx) {
      for (int i = 0; i < kTickets; ++i) {
        // Ticket i belongs to account i % 20, so ticket 41 must lead to account 1. The time passed
        // is 0, which keeps expiry out of the test.
        auto account = tx.AccountByTicket(numbers[i], hashOf(i), 0);
        ASSERT_TRUE(account.has_value()) << "ticket " << i;
        EXPECT_EQ(account->seq, seqs[i % kAccounts]);
        // The number alone, or the hash under another number, finds nothing.
        EXPECT_FALSE(tx.AccountByTicket(numbers[i], hashOf(i + 1), 0).has_value()) << "ticket " << i;
      }
      EXPECT_FALSE(tx.AccountByTicket(numbers.back() + 1, hashOf(kTickets), 0).has_value());
      // Ticket i was made at time i, so an account's last login is that of its last ticket.
      // Account 0 last got ticket 2980 and account 19 ticket 2999.
      for (int a = 0; a < kAccounts; ++a) EXPECT_EQ(tx.LastLogin(seqs[a]), kTickets - kAccounts + a);
    });
  };
  {
    server::SqliteStore store(path);
    store.Write([&](server::StoreTx& tx) {
      for (int a = 0; a < kAccounts; ++a) {
        seqs.push_back(
            tx.CreateAccount("split00000000" + std::to_string(100 + a), "split-" + std::to_string(a), 0)->seq);
      }
    });
    for (int i = 0; i < kTickets; ++i) {
      store.Write([&](server::StoreTx& tx) {
        numbers.push_back(tx.NextTicketNumber());
        // Every ticket is added in a transaction of its own, as a login would do, so the table
        // grows in 3000 small steps.
        tx.AddTicket(numbers.back(), hashOf(i), seqs[i % kAccounts], i, i + 86400);
      });
      if (i % 100 == 0) {
        // Thirty times in all, 200 tickets are added and then undone. Their hashes start at
        // kTickets + 1, so they match neither a ticket that is kept nor the hash that check
        // expects not to find.
        EXPECT_THROW(store.Write([&](server::StoreTx& tx) {
          for (int k = 0; k < 200; ++k) {
            tx.AddTicket(tx.NextTicketNumber(), hashOf(kTickets + 1 + k), seqs[0], i + 1, i + 86400);
          }
          throw std::runtime_error("refused");
        }),
                     std::runtime_error);
      }
    }
    // The block ends after this and closes the store, so what follows reads a file that nothing
    // else has open.
    check(store);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // integrity_check returns the single row "ok" for a sound file, and otherwise rows that describe
  // the damage.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  server::SqliteStore reopened(path);
  check(reopened);
}

// Checkpoints run beside the requests: the journal must start over once its
// pages are in the database instead of growing while the server runs.
TEST(ServerStoreTest, ExpiredTicketsGoFromTheOldestOnUpToTheFirstUnexpired) {
  // Tickets are dropped in the order they were stored, and dropping stops at the first that has
  // not expired. One with a later place and an earlier expiry therefore waits, which leaves its
  // row in the table but does not make it valid.
  struct Case {
    const char* what;
    std::vector<std::int64_t> expiries;  // in the order the tickets are stored
    std::int64_t now;
    int drops;
    std::vector<bool> kept;
  };
  // 150 expired tickets with a valid one behind them. Ten calls have to clear them all, so a
  // single call may stop after a limited number.
  std::vector<std::int64_t> many(150, 100);
  many.push_back(900);
  std::vector<bool> manyKept(150, false);
  manyKept.push_back(true);
  // An expiry equal to the current time counts as expired, so at 200 the first case loses both 100
  // and 200. In the second case 100 goes, 300 stops the run, and 150 stays behind it.
  const Case cases[] = {
      {"in order", {100, 200, 300}, 200, 1, {false, false, true}},
      // A ticket made after the clock went back expires before the one ahead
      // of it, and waits for it.
      {"after the clock went back", {100, 300, 150, 400}, 200, 1, {false, true, true, true}},
      {"none expired", {500, 600}, 100, 1, {true, true}},
      {"more than one login drops", many, 100, 10, manyKept},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TempFolder folder;
    server::SqliteStore store((folder.path() / "drops.db").string());
    auto hashOf = [](std::size_t i) { return Sha256Hex("drop-" + std::to_string(i)); };
    std::vector<std::int64_t> numbers;
    store.Write([&](server::StoreTx& tx) {
      std::int64_t seq = tx.CreateAccount("0123456789abcdef", "drops", 0)->seq;
      for (std::size_t i = 0; i < k.expiries.size(); ++i) {
        numbers.push_back(tx.NextTicketNumber());
        tx.AddTicket(numbers.back(), hashOf(i), seq, 0, k.expiries[i]);
      }
    });
    // Each call has its own transaction, as separate logins would.
    for (int d = 0; d < k.drops; ++d) store.Write([&](server::StoreTx& tx) { tx.DropExpiredTickets(k.now); });
    store.Read([&](server::StoreTx& tx) {
      for (std::size_t i = 0; i < k.expiries.size(); ++i) {
        // Asked at time 0, before any of the expiries, the lookup shows only whether the row is
        // still there. The second lookup uses the real time and so tests the expiry itself.
        EXPECT_EQ(tx.AccountByTicket(numbers[i], hashOf(i), 0).has_value(), k.kept[i]) << "ticket " << i;
        // Whatever is kept, an expired ticket lets no one in.
        EXPECT_EQ(tx.AccountByTicket(numbers[i], hashOf(i), k.now).has_value(), k.expiries[i] > k.now)
            << "ticket " << i;
      }
    });
  }
}

TEST(ServerStoreTest, TheJournalStartsOverWhileTheStoreRuns) {
  TempFolder folder;
  std::string path = (folder.path() / "journal.db").string();
  server::SqliteStore store(path);
  std::int64_t seq = 0;
  store.Write([&](server::StoreTx& tx) { seq = tx.CreateAccount("journal000000001", "journal", 0)->seq; });
  auto writeRound = [&] {
    // Forty values of 20000 bytes put at least 800000 bytes into the log each round, far more than
    // the small changes around them.
    for (int k = 0; k < 40; ++k) {
      store.Write([&](server::StoreTx& tx) { tx.SetUserValue(seq, "Building", std::string(20000, 'a' + k % 26), k); });
    }
    // The log is measured with the store open, because SQLite normally deletes it when the last
    // connection closes.
    return std::filesystem::file_size(path + "-wal");
  };
  auto first = writeRound();
  // Leaves time for a checkpoint to copy the pages into the database. Only then can the next write
  // start again at the beginning of the log.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  auto second = writeRound();
  // A restarted log is overwritten in place and keeps its size. Without a restart, the second
  // round would be added after the first and roughly double it.
  EXPECT_LE(second, first);
}

// Positions come from a copy of the board: it must follow every statistic
// write, and a read must get the position of its own snapshot while writes run.
TEST(ServerStoreTest, BoardPositionsFollowStatisticWritesWhileReadsRun) {
  TempFolder folder;
  server::SqliteStore store((folder.path() / "board.db").string());
  constexpr int kAccounts = 30;
  std::vector<std::int64_t> seqs;
  store.Write([&](server::StoreTx& tx) {
    for (int i = 0; i < kAccounts; ++i) {
      seqs.push_back(tx.CreateAccount("rank" + std::to_string(1000000000000 + i), "rank" + std::to_string(i), 0)->seq);
      // All accounts start with the same value, so at first the order is that of their creation
      // and account 20 stands at position 20.
      tx.SetStatistic(seqs.back(), "Rank", 5);
    }
  });
  // The position of `seq` as the snapshot's board order gives it, and as the
  // store reports it.
  auto positions = [&](std::int64_t seq) {
    // The first number is counted from the board's rows and the second is what BoardPosition
    // reports; -1 means not found. Both are taken in the same Read, so a write in between cannot
    // make them differ.
    std::pair<std::int64_t, std::int64_t> out{-1, -1};
    store.Read([&](server::StoreTx& tx) {
      std::int64_t value = *tx.Statistic(seq, "Rank");
      out.second = tx.BoardPosition("Rank", seq, value);
      std::vector<server::BoardRow> all = tx.BoardTop("Rank", kAccounts);
      auto id = tx.AccountBySeq(seq)->id;
      for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].accountId == id) out.first = static_cast<std::int64_t>(i);
      }
    });
    return out;
  };
  EXPECT_EQ(positions(seqs[20]), (std::pair<std::int64_t, std::int64_t>{20, 20}));
  store.Write([&](server::StoreTx& tx) { tx.SetStatistic(seqs[25], "Rank", 6); });
  // Account 25 rose from 5 to 6 and went to the top, which moves account 20 down by one, from 20
  // to 21.
  EXPECT_EQ(positions(seqs[20]), (std::pair<std::int64_t, std::int64_t>{21, 21}));
  EXPECT_EQ(positions(seqs[25]), (std::pair<std::int64_t, std::int64_t>{0, 0}));

  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int k = 0; k < 300; ++k) {
      // Values from 0 to 10 are shared by 30 accounts, so the writes keep producing ties as well
      // as moves up and down.
      store.Write([&](server::StoreTx& tx) { tx.SetStatistic(seqs[k % kAccounts], "Rank", k % 11); });
    }
    done = true;
  });
  std::vector<std::thread> readers;
  std::atomic<int> mismatches{0};
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&, r] {
      // Steps of 7 through 30 accounts reach every account before one repeats, since the two
      // numbers have no common factor. The four readers start at different ones.
      for (int k = r; !done; k += 7) {
        auto [expected, reported] = positions(seqs[k % kAccounts]);
        if (expected != reported) ++mismatches;
      }
    });
  }
  // The writer is joined first, because the readers run until it has set done.
  writer.join();
  for (auto& t : readers) t.join();
  EXPECT_EQ(mismatches.load(), 0);
}

// A throw-away self-signed certificate for 127.0.0.1 and its key, as PEM files.
void WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  ASSERT_NE(key, nullptr);
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // The validity starts a minute in the past, so that a small difference between clocks does not
  // matter, and ends after an hour.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // The issuer is the certificate's own subject, which is what makes it self-signed.
  X509_set_issuer_name(cert, name);
  // Signing comes last because the signature covers the fields set above. X509_sign returns the
  // signature's length, or 0 on failure.
  ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
  FILE* f = std::fopen(certPath.c_str(), "wb");
  PEM_write_X509(f, cert);
  std::fclose(f);
  f = std::fopen(keyPath.c_str(), "wb");
  // No cipher and no password are given, so the key is written unencrypted and the server can load
  // it without asking for one.
  PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  X509_free(cert);
  EVP_PKEY_free(key);
}

TEST(ServerStoreTest, WithACertificateAndKeyItServesHttpsOnly) {
  TempFolder folder;
  std::string cert = (folder.path() / "cert.pem").string();
  std::string key = (folder.path() / "key.pem").string();
  WriteSelfSignedCertificate(cert, key);
  server::SqliteStore store((folder.path() / "tls.db").string());
  server::Service service(store);
  server::HttpOptions options;
  options.tlsCert = cert;
  options.tlsKey = key;
  options.threads = 4;
  server::HttpServer http(service, options);
  ASSERT_TRUE(http.Tls());
  http.Start();
  {
    httplib::SSLClient tls("127.0.0.1", http.Port());
    // No authority vouches for the self-signed certificate, so with verification on the client
    // would refuse the connection.
    tls.enable_server_certificate_verification(false);
    auto res =
        tls.Post("/Client/LoginWithCustomID", R"({"CustomId":"tls-device","CreateAccount":true})", "application/json");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    httplib::Client plain("127.0.0.1", http.Port());
    // A TLS server may simply wait for a handshake that a plain client does not send. The limit of
    // two seconds keeps the test from hanging on that.
    plain.set_read_timeout(2, 0);
    auto refused = plain.Post("/Client/LoginWithCustomID", R"({"CustomId":"tls-device"})", "application/json");
    // No answer at all and an answer other than 200 both count as refused.
    EXPECT_FALSE(refused && refused->status == 200);
  }
  http.Stop();
  options.tlsKey = (folder.path() / "missing.pem").string();
  // A key file that cannot be read is reported on construction and not at the first connection.
  EXPECT_THROW(server::HttpServer(service, options), server::ConfigError);
}

class ServerConcurrencyTest : public ServerTest {};

TEST_F(ServerConcurrencyTest, SimultaneousReportsAgainstOneDefenderAreAllKept) {
  constexpr int kClients = 64;
  constexpr int kReports = 10;
  Connection c = Connect();
  Player defender = c.Login("defender");
  std::vector<Player> attackers;
  for (int i = 0; i < kClients; ++i) attackers.push_back(c.Login("attacker-" + std::to_string(i)));
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    threads.emplace_back([&, i] {
      Connection own = Connect();
      for (int k = 0; k < kReports; ++k) {
        // The report carries its own origin: elixirCount is the client's number and goldCount the
        // report's place in that client's series. The check below reads the order from these two.
        Json report = {{"playerID", attackers[i].id},
                       {"opponentID", defender.id},
                       {"goldCount", k},
                       {"elixirCount", i},
                       {"totalBuildingPercent", 50},
                       {"starCount", 1},
                       {"spentSoldiers", Json::array()}};
        if (own.Execute(attackers[i], "HandleEndGame", report).status != 200) ++failures;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  Json history = Json::parse(c.Read(defender, "MatchHistory").get<std::string>());
  // 64 clients with 10 reports each make 640 entries, which stays below the 2000 that a history
  // keeps, so none may be cut off.
  ASSERT_EQ(history.size(), static_cast<std::size_t>(kClients * kReports));
  // Each attacker's reports are there once each, in its own order.
  std::vector<int> next(kClients, 0);
  for (const Json& entry : history) {
    int i = std::stoi(entry["elixirCount"].get<std::string>());
    // The series of different clients may be mixed, but each must run from 0 to 9. A lost,
    // repeated or swapped report breaks the count here or in the totals below.
    EXPECT_EQ(entry["goldCount"], std::to_string(next[i]++));
  }
  for (int i = 0; i < kClients; ++i) EXPECT_EQ(next[i], kReports);
  EXPECT_EQ(Json::parse(c.Read(attackers[7], "MatchHistory").get<std::string>()).size(), 10u);
}

TEST_F(ServerConcurrencyTest, SimultaneousOwnWritesKeepEachPlayersLastValue) {
  constexpr int kClients = 64;
  constexpr int kWrites = 100;
  Connection c = Connect();
  std::vector<Player> players;
  for (int i = 0; i < kClients; ++i) players.push_back(c.Login("writer-" + std::to_string(i)));
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    threads.emplace_back([&, i] {
      Connection own = Connect();
      for (int k = 0; k < kWrites; ++k) {
        std::string value = "[" + std::to_string(i) + "," + std::to_string(k) + "]";
        // Even rounds write Building and odd ones GeneralData. Of the rounds 0 to 99 the last for
        // each are 98 and 99, the values expected at the end.
        if (own.Write(players[i], k % 2 ? "GeneralData" : "Building", value).status != 200) ++failures;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  for (int i = 0; i < kClients; ++i) {
    EXPECT_EQ(c.Read(players[i], "GeneralData"), "[" + std::to_string(i) + ",99]");
    EXPECT_EQ(c.Read(players[i], "Building"), "[" + std::to_string(i) + ",98]");
  }
}

TEST_F(ServerConcurrencyTest, SimultaneousFirstLoginsWithOneCredentialShareOneAccount) {
  constexpr int kClients = 16;
  constexpr int kRounds = 20;
  // Each round every client logs in with that round's new credential at once.
  std::vector<std::vector<Answer>> answers(kRounds, std::vector<Answer>(kClients));
  std::atomic<int> arrived{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    threads.emplace_back([&, i] {
      Connection own = Connect();
      own.PostRaw("/Client/GetTitleData", "{}");  // connected before the first round
      for (int r = 0; r < kRounds; ++r) {
        // The counter makes the clients wait for each other and is not reset: round 0 starts at 16
        // arrivals, round 1 at 32. A client is counted for a round only after finishing the one
        // before.
        ++arrived;
        while (arrived.load() < kClients * (r + 1)) std::this_thread::yield();
        answers[r][i] = own.Post("/Client/LoginWithCustomID",
                                 Json{{"CustomId", "one-device-" + std::to_string(r)}, {"CreateAccount", true}});
      }
    });
  }
  for (auto& t : threads) t.join();
  for (int r = 0; r < kRounds; ++r) {
    int created = 0;
    for (const Answer& a : answers[r]) {
      ASSERT_EQ(a.status, 200) << a.body.dump();
      EXPECT_EQ(a.data()["PlayFabId"], answers[r][0].data()["PlayFabId"]);
      if (a.data()["NewlyCreated"].get<bool>()) ++created;
    }
    // One login of the 16 must report the new account. The other 15 must find it, with none
    // failing because the credential was already taken.
    EXPECT_EQ(created, 1) << "round " << r;
  }
}

}  // namespace
}  // namespace server_test
