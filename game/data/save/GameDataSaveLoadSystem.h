// The local save: loads or creates every item at start-up, then writes an
// item's file whenever its provider reports a change.
//
// Writes go through one queue and one worker on the main loop: an item
// already queued is not queued twice (its write takes the text at the time it
// runs); writes run one at a time, in queue order; a change of an item whose
// write is running queues another; a failed write logs "Data write failed:
// {0}" and the next one still runs. The worker wakes on the main-loop pass
// after a change, so a burst of changes in one frame costs one write.
//
// At start-up each item, in list order, loads its file, or gets clean data
// (written at once) when its file is missing or a clean start is asked for.
// A file that cannot be read or parsed, or a village map the currencies
// cannot be computed from, fails the start-up with LocalDataError naming the
// file, and no file is overwritten.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/platform/Assets.h"
#include "game/data/save/GameLocalDataItem.h"
#include "game/data/save/GameLocalDataItemType.h"
#include "game/data/save/LocalDataError.h"

namespace Global::GameDataLocalSystem {

class GameDataSaveLoadSystem final : public engine::ScriptableObject {
 public:
  using WriteOperation = std::function<engine::Task<>()>;

  // Starts the write worker (fire and forget); nothing while it runs.
  void StartTaskRunner();
  // Loads or creates every item, then listens for changes. Fails with
  // LocalDataError; the items after the failing one are left alone and
  // nothing listens.
  [[nodiscard]] engine::Task<> TryLoadOrCreateData(bool startWithCleanData);
  // Detaches every item; queued writes are still written.
  void RemoveListeners();
  // Lets the worker write what is queued and stop; completes when it has.
  engine::Task<> OnApplicationQuitHandler();

  bool IsWorkerRunning() const { return _workerRunning; }
  size_t QueuedWrites() const { return _writeTasks.size(); }
  const std::vector<GameLocalDataItem*>& DataItems() const { return dataItems; }

  // "dataItems": the GameLocalDataItem references, in load order.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<GameLocalDataItem*> dataItems;

 private:
  void InitializeItems();
  engine::Task<> LoadOrCreateItems(bool startWithCleanData);
  void ListenDataChanges();
  void OnUpdatedDataHandler(GameLocalDataItem& dataItem);
  void EnqueueWriteTask(GameLocalDataItemType dataUpdateType, WriteOperation writeTask);
  engine::Task<> RunWorker();
  void StopWorker();
  // The start-up error for a failure of `item`'s load or clean creation.
  [[nodiscard]] LocalDataError DescribeFailure(const GameLocalDataItem& item, bool creating,
                                               const std::exception& failure) const;

  std::deque<std::pair<GameLocalDataItemType, WriteOperation>> _writeTasks;
  engine::TaskCompletionSource<bool> _taskSignal;
  engine::TaskCompletionSource<bool> _workerStoppedSignal;
  bool _isShuttingDown = false;
  bool _workerRunning = false;
};

}  // namespace Global::GameDataLocalSystem
