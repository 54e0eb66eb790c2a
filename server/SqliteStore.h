// The store on one SQLite file: WAL journal with synchronous=NORMAL (a crash
// loses at most the last commits, never consistency), a busy timeout for other
// processes, a pool of connections so that readers run side by side, and one
// writer thread of its own: writes that queue up while a commit runs share the
// next one (each in a savepoint of its own), since a commit costs more than a
// request's statements. Statements are prepared once per
// connection. Board positions come from an ordered copy of each statistic,
// taken again after a commit that wrote statistics: counting rows on the
// index cost a read about as many steps as the board has accounts. The copy
// counts on this store being the one writer of the file's statistics.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/Store.h"

namespace server {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqliteStore final : public Store {
 public:
  // Opens or creates the file and applies the migrations it lacks. Throws a
  // StoreError when the file cannot be opened or is newer than this code.
  explicit SqliteStore(std::string path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void Read(const std::function<void(StoreTx&)>& fn) override;
  void Write(const std::function<void(StoreTx&)>& fn) override;
  std::string Describe() override;

  // The schema steps in order; the file's user_version counts those applied.
  static const std::vector<std::string>& Migrations();

  struct Connection;
  struct Ranks;

 private:
  class Lease;
  std::unique_ptr<Connection> Acquire();
  std::unique_ptr<Connection> Open();
  void Release(std::unique_ptr<Connection> connection);
  void Run(bool write, const std::function<void(StoreTx&)>& fn);
  void Checkpoints();
  struct WriteJob;
  struct Batch;
  void Group(const std::function<void(StoreTx&)>& fn);
  void Writes();
  void Commit(const std::vector<WriteJob*>& batch);

  std::string path_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::mutex queueMutex_;
  std::condition_variable queueWake_;
  std::shared_ptr<Batch> queued_;
  bool closing_ = false;
  std::thread writer_;
  std::unique_ptr<Connection> writerConnection_;  // the writer thread's alone
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool stopping_ = false;
  std::thread checkpointer_;
  std::unique_ptr<Ranks> ranks_;
  std::atomic<std::chrono::steady_clock::rep> lastCommit_{0};  // when the writer last committed
  std::atomic<std::int64_t> legacyUntil_{0};  // the last expiry of migration 4's tickets, 0 once they are gone
};

}  // namespace server
