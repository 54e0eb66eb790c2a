// The local save: loads or creates every item at start-up, then writes an
// item's file whenever its provider reports a change.
//
// Writes go through one queue and one worker on the main loop: an item
// already queued is not queued twice (its write takes the text at the time it
// runs); writes run one at a time, in queue order; a change of an item whose
// write is running queues another. A failed write logs "Data write failed:
// {0}" once and leaves its item unsaved: every later write queues the unsaved
// items again, and so does the quit. The first failure while nothing else was
// unsaved raises SaveFailed. The worker wakes on the main-loop pass after a
// change, so a burst of changes in one frame costs one write.
//
// At start-up the temporary files of an interrupted earlier write are dealt
// with first. Then each item, in list order, loads its file, or gets clean
// data when its file is missing or a clean start is asked for; the clean
// files are written together once every item has its data, all or none.
// A file that cannot be read or parsed, or a village map the currencies
// cannot be computed from, fails the start-up with LocalDataError naming the
// file, and no file is created or overwritten.
#pragma once

#include <deque>
#include <exception>
#include <filesystem>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/data/save/GameLocalDataItem.h"
#include "game/data/save/GameLocalDataItemType.h"
#include "game/data/save/LocalDataError.h"

namespace Global::GameDataLocalSystem {

class GameDataSaveLoadSystem final : public engine::ScriptableObject {
 public:
  // Starts the write worker (fire and forget); nothing while it runs.
  void StartTaskRunner();
  // Loads or creates every item, then listens for changes. Fails with
  // LocalDataError; nothing is written and nothing listens.
  [[nodiscard]] engine::Task<> TryLoadOrCreateData(bool startWithCleanData);
  // Detaches every item; queued writes are still written.
  void RemoveListeners();
  // Queues the unsaved items again, lets the worker write what is queued
  // and stop; completes when it has.
  engine::Task<> OnApplicationQuitHandler();

  bool IsWorkerRunning() const { return _workerRunning; }
  size_t QueuedWrites() const { return _writeTasks.size(); }
  const std::vector<GameLocalDataItem*>& DataItems() const { return dataItems; }
  // The files whose newest data a failed write left unsaved, in failure order.
  std::vector<std::filesystem::path> UnsavedFiles() const;
  // Raised when a write fails while every other item is saved.
  engine::Event<>& SaveFailed() { return saveFailed_; }

  // "dataItems": the GameLocalDataItem references, in load order.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<GameLocalDataItem*> dataItems;

 private:
  void InitializeItems();
  engine::Task<> LoadOrCreateItems(bool startWithCleanData);
  void ListenDataChanges();
  void OnUpdatedDataHandler(GameLocalDataItem& dataItem);
  void EnqueueWriteTask(GameLocalDataItem* item);
  void EnqueueUnsaved();
  engine::Task<> RunWorker();
  void StopWorker();
  void OnWriteDone(GameLocalDataItem* item, const std::string& failure);
  const GameLocalDataItem* ItemOf(const std::filesystem::path& file) const;
  // The start-up error for a failure of `item`'s load or clean creation.
  [[nodiscard]] LocalDataError DescribeFailure(const GameLocalDataItem& item, bool creating,
                                               const std::exception& failure) const;

  std::deque<GameLocalDataItem*> _writeTasks;
  std::vector<GameLocalDataItem*> _unsaved;
  engine::Event<> saveFailed_;
  engine::TaskCompletionSource<bool> _taskSignal;
  engine::TaskCompletionSource<bool> _workerStoppedSignal;
  bool _isShuttingDown = false;
  bool _workerRunning = false;
};

}  // namespace Global::GameDataLocalSystem
