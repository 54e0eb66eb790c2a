// The local save under test: the authored save system and providers from
// data/, the persistent data path in a fresh folder, and a file service
// fake that can hold writes in flight and fail them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "game/data/DataPaths.h"
#include "game/data/save/GameDataSaveLoadSystem.h"
#include "tests/support/TempFolder.h"
#include "tests/game/data/DataFixture.h"

// Files in memory. With `hold` set, a write stays in flight until Release().
class FakeFileSystem final : public engine::IFileSystem {
 public:
  struct Write {
    std::filesystem::path path;
    std::string text;
    bool done = false;
    engine::TaskCompletionSource<> release;
  };

  bool Exists(const std::filesystem::path& path) override { return files.count(path) > 0; }

  engine::Task<std::string> ReadAllTextAsync(std::filesystem::path path, uint64_t maxBytes) override {
    reads.push_back(path);
    auto it = files.find(path);
    if (it == files.end()) throw engine::FileError(path, "cannot be opened for reading: missing");
    if (it->second.size() > maxBytes) throw engine::FileError(path, "is larger than its limit");
    co_return it->second;
  }

  engine::Task<> WriteAllTextAsync(std::filesystem::path path, std::string text) override {
    auto write = std::make_shared<Write>();
    write->path = path;
    write->text = text;
    writes.push_back(write);
    if (hold) co_await write->release.GetTask();
    write->done = true;
    if (failing.count(path.stem().string())) throw engine::FileError(path, "cannot be written: refused");
    files[path] = text;
  }

  // All or none: a failing stem fails the lot before anything is written.
  engine::Task<> WriteAllTextsTogetherAsync(std::vector<engine::FileText> batch) override {
    for (const auto& file : batch)
      if (failing.count(file.path.stem().string())) throw engine::FileError(file.path, "cannot be written: refused");
    for (auto& file : batch) {
      auto write = std::make_shared<Write>();
      write->path = file.path;
      write->text = file.text;
      write->done = true;
      writes.push_back(write);
      files[file.path] = std::move(file.text);
    }
    co_return;
  }

  void RecoverInterruptedWrites(const std::vector<std::filesystem::path>&) override {}

  // Lets the i-th write finish.
  void Release(size_t i) { EXPECT_TRUE(writes.at(i)->release.TrySetResult()) << "write " << i << " released twice"; }
  size_t InFlight() const {
    size_t n = 0;
    for (const auto& w : writes) n += !w->done;
    return n;
  }
  // The file names (stems) of the writes, in start order.
  std::vector<std::string> WrittenNames() const {
    std::vector<std::string> names;
    for (const auto& w : writes) names.push_back(w->path.stem().string());
    return names;
  }

  std::map<std::filesystem::path, std::string> files;
  std::vector<std::filesystem::path> reads;
  std::vector<std::shared_ptr<Write>> writes;
  std::set<std::string> failing;  // stems whose writes fail
  bool hold = false;
};

class SaveFixture : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    engine::Paths::SetPersistentDataPath(folder.path());
    save =
        &Load<Global::GameDataLocalSystem::GameDataSaveLoadSystem>(Global::Data::DataPaths::GameDataSaveLoadSystemPath);
  }
  void TearDown() override {
    engine::FileSystem::SetCurrent(nullptr);
    DataFixture::TearDown();
  }

  std::filesystem::path File(const std::string& name) const { return folder.path() / (name + ".json"); }
  static std::string ReadText(const std::filesystem::path& file) { return ReadTextFile(file); }
  void UseFake() { engine::FileSystem::SetCurrent(&fake); }

  // Runs the start-up load to its end; rethrows its failure.
  void LoadOrCreate(bool clean) {
    auto task = save->TryLoadOrCreateData(clean);
    for (int i = 0; i < 20 && !task.IsCompleted(); ++i) app.Step();
    ASSERT_TRUE(task.IsCompleted());
    task.GetResult();
  }

  TempFolder folder;
  FakeFileSystem fake;
  Global::GameDataLocalSystem::GameDataSaveLoadSystem* save = nullptr;
};
