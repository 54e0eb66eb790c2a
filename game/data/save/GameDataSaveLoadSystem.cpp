#include "game/data/save/GameDataSaveLoadSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/async/LoopAwaiter.h"
#include "engine/core/Console.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "game/data/save/SourceDataError.h"

namespace Global::GameDataLocalSystem {

void GameDataSaveLoadSystem::StartTaskRunner() {
  if (_workerRunning) return;
  _workerRunning = true;
  _workerStoppedSignal = engine::TaskCompletionSource<bool>();
  // Writes left by a worker that failed go out without waiting for a new change.
  // A signal already set wakes the worker just the same.
  if (!_writeTasks.empty()) (void)_taskSignal.TrySetResult(true);
  RunWorker().Forget();
}

engine::Task<> GameDataSaveLoadSystem::TryLoadOrCreateData(bool startWithCleanData) {
  InitializeItems();
  co_await LoadOrCreateItems(startWithCleanData);
  ListenDataChanges();
}

void GameDataSaveLoadSystem::RemoveListeners() {
  for (GameLocalDataItem* item : dataItems) item->RemoveListeners();
}

engine::Task<> GameDataSaveLoadSystem::OnApplicationQuitHandler() {
  if (!_workerRunning) co_return;
  _isShuttingDown = true;
  // An idle worker wakes, finds nothing and stops; a busy one writes the rest
  // first. A signal already set wakes it just the same.
  (void)_taskSignal.TrySetResult(true);
  try {
    co_await _workerStoppedSignal.GetTask();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Waiting for the data writer failed: ") + e.what(), this);
  }
}

void GameDataSaveLoadSystem::Read(const engine::Json& json, engine::AssetReader& reader) {
  auto it = json.find("dataItems");
  if (it == json.end()) return;
  std::vector<GameLocalDataItem*> items = reader.RefList<GameLocalDataItem>(*it);
  for (GameLocalDataItem* item : items)
    if (!item) throw engine::ParseError("Asset '" + reader.path() + "': a data item entry is empty");
  dataItems = std::move(items);
}

void GameDataSaveLoadSystem::InitializeItems() {
  for (GameLocalDataItem* item : dataItems) item->Initialize();
}

engine::Task<> GameDataSaveLoadSystem::LoadOrCreateItems(bool startWithCleanData) {
  engine::IFileSystem& files = engine::FileSystem::Current();
  // One at a time, in list order: a provider may read an earlier one (the
  // currencies read the map). A missing file gets clean data for its item alone.
  for (GameLocalDataItem* item : dataItems) {
    const bool create = startWithCleanData || !files.Exists(item->GetFilepath());
    try {
      if (create)
        co_await item->CreateCleanData();
      else
        co_await item->LoadData();
    } catch (const engine::OperationCanceledException&) {
      throw;
    } catch (const std::exception& e) {
      throw DescribeFailure(*item, create, e);
    }
  }
}

void GameDataSaveLoadSystem::ListenDataChanges() {
  for (GameLocalDataItem* item : dataItems)
    item->SetListenerForDataChanges([this](GameLocalDataItem& changed) { OnUpdatedDataHandler(changed); });
}

void GameDataSaveLoadSystem::OnUpdatedDataHandler(GameLocalDataItem& dataItem) {
  GameLocalDataItem* item = &dataItem;
  // The path and the text are taken when the write runs, so it saves the newest data.
  EnqueueWriteTask(item->type, [item]() -> engine::Task<> {
    return engine::FileSystem::Current().WriteAllTextAsync(item->GetFilepath(), item->GetDataJson());
  });
}

void GameDataSaveLoadSystem::EnqueueWriteTask(GameLocalDataItemType dataUpdateType, WriteOperation writeTask) {
  const bool queued = std::any_of(_writeTasks.begin(), _writeTasks.end(),
                                  [&](const auto& pair) { return pair.first == dataUpdateType; });
  if (queued) return;
  _writeTasks.emplace_back(dataUpdateType, std::move(writeTask));
  (void)_taskSignal.TrySetResult(true);  // already set: the worker wakes all the same
}

engine::Task<> GameDataSaveLoadSystem::RunWorker() {
  try {
    for (;;) {
      co_await _taskSignal.GetTask();
      _taskSignal = engine::TaskCompletionSource<bool>();
      // Woken inside the change that queued the write: write on the next
      // pass, after the rest of this frame's changes.
      if (!_isShuttingDown) co_await engine::Yield();
      while (!_writeTasks.empty()) {
        WriteOperation write = std::move(_writeTasks.front().second);
        _writeTasks.pop_front();
        std::string failure;
        try {
          co_await write();
        } catch (const std::exception& e) {
          failure = e.what();
        } catch (...) {
          failure = "an unknown failure";
        }
        if (!failure.empty()) engine::Debug::LogError("Data write failed: " + failure, this);
      }
      if (_isShuttingDown) break;
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("The data writer stopped: ") + e.what(), this);
  } catch (...) {
    engine::Debug::LogError("The data writer stopped: an unknown failure", this);
  }
  StopWorker();
}

void GameDataSaveLoadSystem::StopWorker() {
  _workerRunning = false;
  (void)_workerStoppedSignal.TrySetResult(true);  // stopped once; a second stop changes nothing
}

LocalDataError GameDataSaveLoadSystem::DescribeFailure(const GameLocalDataItem& item, bool creating,
                                                       const std::exception& failure) const {
  if (const auto* source = dynamic_cast<const SourceDataError*>(&failure)) {
    for (const GameLocalDataItem* other : dataItems)
      if (other->type == source->source()) return LocalDataError(other->GetFilepath(), source->what());
    return LocalDataError(item.GetFilepath(), source->what());
  }
  // A file error already names the path; its reason is what the message needs.
  const auto* fileError = dynamic_cast<const engine::FileError*>(&failure);
  if (creating)
    return LocalDataError(item.GetFilepath(), fileError ? "clean data cannot be written: " + fileError->reason()
                                                        : std::string("clean data cannot be made: ") + failure.what());
  return LocalDataError(item.GetFilepath(),
                        fileError ? fileError->reason() : std::string("cannot be parsed: ") + failure.what());
}

}  // namespace Global::GameDataLocalSystem
