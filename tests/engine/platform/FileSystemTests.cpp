#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Application.h"
#include "engine/platform/FileSystem.h"
#include "tests/engine/platform/TempDir.h"

using engine::FileError;
using engine::FileSystem;
namespace fs = std::filesystem;

namespace {
class FileSystemTest : public ::testing::Test {
 protected:
  void TearDown() override { FileSystem::SetCurrent(nullptr); }

  size_t EntriesIn(const fs::path& folder) const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  CleanProcessState clean;
  engine::ManualClock clock;
  engine::Application app{engine::ApplicationSettings{&clock}};
  TempDir dir;
};

// Runs a task that finishes inside one pass at most; rethrows its failure.
template <class T>
T Finish(engine::Application& app, engine::Task<T>& task) {
  for (int i = 0; i < 3 && !task.IsCompleted(); ++i) app.Step();
  EXPECT_TRUE(task.IsCompleted());
  return task.GetResult();
}
}  // namespace

TEST_F(FileSystemTest, WriteCreatesTheFolderAndKeepsTheBytesExactly) {
  const fs::path file = dir.save() / "nested" / "Gem.json";
  const std::string text = "{\"name\":\"Bj\xC3\xB6rn \xE2\x9C\x93\"}\n";  // UTF-8, no BOM added
  auto write = FileSystem::Current().WriteAllTextAsync(file, text);
  // The data is on disk at once; the task completes on the next main-loop pass.
  EXPECT_EQ(TempDir::ReadText(file), text);
  EXPECT_FALSE(write.IsCompleted());
  app.Step();
  ASSERT_TRUE(write.IsCompletedSuccessfully());

  EXPECT_TRUE(FileSystem::Current().Exists(file));
  auto read = FileSystem::Current().ReadAllTextAsync(file, engine::kNoSizeLimit);
  EXPECT_EQ(Finish(app, read), text);
}

TEST_F(FileSystemTest, ReplacingLeavesOnlyTheNewFileWhole) {
  const fs::path file = dir.save() / "Map.json";
  TempDir::Write(file, std::string(10000, 'o'));
  auto write = FileSystem::Current().WriteAllTextAsync(file, "new");
  Finish(app, write);
  EXPECT_EQ(TempDir::ReadText(file), "new");
  EXPECT_EQ(EntriesIn(dir.save()), 1u);  // the temporary file was renamed over it
}

TEST_F(FileSystemTest, FailuresNameThePathAndTheReason) {
  // A folder where the file should be: the rename over it fails.
  const fs::path blocked = dir.save() / "Blocked.json";
  fs::create_directories(blocked / "inside");
  auto write = FileSystem::Current().WriteAllTextAsync(blocked, "text");
  EXPECT_FALSE(write.IsCompleted());  // failures come on the next pass too
  try {
    Finish(app, write);
    FAIL() << "the write succeeded";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), blocked);
    EXPECT_NE(e.reason().find("cannot be replaced"), std::string::npos) << e.reason();
    EXPECT_NE(std::string(e.what()).find(blocked.string()), std::string::npos);
  }
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  EXPECT_EQ(EntriesIn(dir.save()), 1u);  // no temporary file left behind

  // A file where the folder should be.
  TempDir::Write(dir.save() / "plain", "x");
  auto underFile = FileSystem::Current().WriteAllTextAsync(dir.save() / "plain" / "Gem.json", "text");
  EXPECT_THROW(Finish(app, underFile), FileError);

  const fs::path missing = dir.save() / "Missing.json";
  EXPECT_FALSE(FileSystem::Current().Exists(missing));
  auto read = FileSystem::Current().ReadAllTextAsync(missing, engine::kNoSizeLimit);
  try {
    Finish(app, read);
    FAIL() << "the read succeeded";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), missing);
    EXPECT_NE(e.reason().find("No such file"), std::string::npos) << e.reason();
  }
}

TEST_F(FileSystemTest, TheCurrentServiceCanBeReplacedAndRestored) {
  struct Fake final : engine::IFileSystem {
    bool Exists(const fs::path&) override { return true; }
    engine::Task<std::string> ReadAllTextAsync(fs::path, uint64_t) override { co_return "fake"; }
    engine::Task<> WriteAllTextAsync(fs::path, std::string) override { co_return; }
    engine::Task<> WriteAllTextsTogetherAsync(std::vector<engine::FileText>) override { co_return; }
    void RecoverInterruptedWrites(const std::vector<fs::path>&) override {}
  } fake;
  engine::IFileSystem* original = &FileSystem::Current();
  FileSystem::SetCurrent(&fake);
  EXPECT_EQ(&FileSystem::Current(), &fake);
  FileSystem::SetCurrent(nullptr);
  EXPECT_EQ(&FileSystem::Current(), original);
  EXPECT_FALSE(FileSystem::Current().Exists(dir.save() / "none.json"));
}
