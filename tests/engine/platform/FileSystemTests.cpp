/*
 * Exercises FileSystem on real files in a temporary folder: single writes and reads, replacement,
 * error reports, group writes and recovery after a crash. The asynchronous calls return tasks that
 * complete when the application is stepped, so tests either call app.Step() themselves or let
 * Finish do it and rethrow the failure. Group writes are checked through the folder's texts and
 * its entry names, which reveal leftover temporary files or journals. The crash test forks a child
 * that exits at a chosen step, and the parent then runs recovery on what remains.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Application.h"
#include "engine/platform/FileSystem.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/SteppedAppTest.h"

using engine::FileError;
using engine::FileSystem;
namespace fs = std::filesystem;

namespace {
class FileSystemTest : public SteppedAppTest {
 protected:
  // Puts the default service back even when a test stops early, so a fake that lived on the test's
  // stack is not left installed.
  void TearDown() override { FileSystem::SetCurrent(nullptr); }

  size_t EntriesIn(const fs::path& folder) const {
    // Counts direct entries, folders included, without descending; "." and ".." are not reported
    // by the iterator.
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  TempDir dir;
};

// Runs a task that finishes inside one pass at most; rethrows its failure.
template <class T>
T Finish(engine::Application& app, engine::Task<T>& task) {
  // The bound keeps a task that never completes from hanging the test run.
  for (int i = 0; i < 3 && !task.IsCompleted(); ++i) app.Step();
  EXPECT_TRUE(task.IsCompleted());
  // For a Task<> T is void, and returning a void expression is allowed, so the same helper serves
  // reads and writes.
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
  // The old text is far longer than the new one, so writing over it in place without truncating
  // would leave a visible tail.
  TempDir::Write(file, std::string(10000, 'o'));
  auto write = FileSystem::Current().WriteAllTextAsync(file, "new");
  Finish(app, write);
  EXPECT_EQ(TempDir::ReadText(file), "new");
  EXPECT_EQ(EntriesIn(dir.save()), 1u);  // the temporary file was renamed over it
}

TEST_F(FileSystemTest, FailuresNameThePathAndTheReason) {
  // A folder where the file should be: the rename over it fails.
  const fs::path blocked = dir.save() / "Blocked.json";
  // The inner folder makes the obstacle a non-empty directory, which a rename cannot replace, and
  // lets the test check later that its contents survived.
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
  // "plain" is a regular file, so it cannot serve as a parent folder.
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
  // Answers without touching the disk. Its Exists is true for any path, which the last check of
  // this test relies on.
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
  // The fake would say true here, so false shows that the original service is answering again.
  EXPECT_FALSE(FileSystem::Current().Exists(dir.save() / "none.json"));
}

namespace {
// The entries of a folder by name.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::vector<engine::FileText> NewTexts(const fs::path& folder) {
  return {{folder / "A.json", "new a"}, {folder / "B.json", "new b"}, {folder / "C.json", "new c"}};
}

void WriteOld(const fs::path& folder) {
  TempDir::Write(folder / "A.json", "old a");
  TempDir::Write(folder / "B.json", "old b");
  TempDir::Write(folder / "C.json", "old c");
}

std::string Texts(const fs::path& folder) {
  return TempDir::ReadText(folder / "A.json") + "|" + TempDir::ReadText(folder / "B.json") + "|" +
         TempDir::ReadText(folder / "C.json");
}

// Steps the forked child may still pass before it exits. The hook lambda captures nothing and
// reaches the count through this variable; the child sets its own copy after the fork, so the
// parent's stays 0.
int stepsLeft = 0;
}  // namespace

TEST_F(FileSystemTest, ReadsTakeRegularFilesWithinTheirLimitOnly) {
  const fs::path plain = dir.save() / "Plain.json";
  TempDir::Write(plain, "0123456789");
  fs::create_symlink(plain, dir.save() / "Link.json");
  // The limit is inclusive: the file holds exactly 10 bytes, and the first case below fails with
  // 9.
  EXPECT_EQ(FileSystem::ReadAllText(dir.save() / "Link.json", 10), "0123456789") << "a link to a file is read";

  const fs::path fifo = dir.save() / "Fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // This device never reaches an end of file, so the kind of file has to be refused rather than
  // its length measured.
  fs::create_symlink("/dev/zero", dir.save() / "Zero.json");
  struct Case {
    fs::path file;
    uint64_t limit;
    const char* reason;
  };
  const Case cases[] = {
      {plain, 9, "is larger than its limit of 9 bytes"},
      {fifo, 100, "is not a regular file: it is a FIFO"},  // does not block
      {dir.save() / "Zero.json", 100, "is not a regular file: it is a device"},
      {dir.save(), 100, "is not a regular file: it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    // ADD_FAILURE does not leave the loop, so one wrong case does not hide the others.
    try {
      FileSystem::ReadAllText(c.file, c.limit);
      ADD_FAILURE() << "the read succeeded";
    } catch (const FileError& e) {
      EXPECT_EQ(e.path(), c.file);
      EXPECT_EQ(e.reason(), c.reason);
    }
  }
}

TEST_F(FileSystemTest, FilesWrittenTogetherAreAllReplacedOrNone) {
  const fs::path folder = dir.save();
  WriteOld(folder);
  FileSystem::WriteAllTextsTogether(NewTexts(folder));
  EXPECT_EQ(Texts(folder), "new a|new b|new c");
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"A.json", "B.json", "C.json"})) << "no temporary file or journal";

  // A folder in the way of the last one: nothing is replaced.
  WriteOld(folder);
  fs::remove(folder / "C.json");
  // C.json is the last target, so a write that replaced files one by one before checking them all
  // would already have changed A and B.
  fs::create_directories(folder / "C.json" / "inside");
  auto write = FileSystem::Current().WriteAllTextsTogetherAsync(NewTexts(folder));
  try {
    Finish(app, write);
    FAIL() << "the write succeeded";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), folder / "C.json");
    EXPECT_EQ(e.reason(), "cannot be replaced: it is a folder");
  }
  EXPECT_EQ(TempDir::ReadText(folder / "A.json"), "old a");
  EXPECT_EQ(TempDir::ReadText(folder / "B.json"), "old b");
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"A.json", "B.json", "C.json"}));
}

// A child process writes the three files and dies at its k-th durable step,
// as a kill would leave it; the next start's recovery then holds either
// every old text or every new one, and nothing else in the folder.
TEST_F(FileSystemTest, AKillAtAnyStepOfATogetherWriteIsRecoveredWhole) {
  const fs::path folder = dir.save();
  const std::vector<fs::path> targets = {folder / "A.json", folder / "B.json", folder / "C.json"};
  // 3 staged, 1 committed, 3 renamed.
  for (int kill = 0; kill <= 7; ++kill) {
    SCOPED_TRACE("killed at step " + std::to_string(kill));
    WriteOld(folder);
    // Empties the stdio buffers before the fork, so the child holds no copy of pending output that
    // could be printed twice.
    fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      stepsLeft = kill;
      FileSystem::SetStepHookForTests([](const char*) {
        // The test reads the count before lowering it: with 2, two calls pass and the third exits.
        // _exit skips destructors and atexit handlers, so no cleanup tidies the files the way a
        // normal end might.
        if (stepsLeft-- == 0) ::_exit(0);
      });
      FileSystem::WriteAllTextsTogether(NewTexts(folder));
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Both ways out of the child give status 0, so anything else means it crashed or an exception
    // escaped.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    FileSystem::Current().RecoverInterruptedWrites(targets);
    // The commit is the fourth step. kill = 2 exits at the third staging step, and recovery must
    // keep the old texts; kill = 3 exits at the commit, and recovery must finish the renames.
    EXPECT_EQ(Texts(folder), kill < 3 ? "old a|old b|old c" : "new a|new b|new c");
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"A.json", "B.json", "C.json"}));
  }
}

TEST_F(FileSystemTest, RecoveryRemovesTheLeftoversOfItsFilesOnly) {
  const fs::path folder = dir.save();
  TempDir::Write(folder / "Gem.json", "kept");
  TempDir::Write(folder / "Gem.json.tmp-4242-0", "half a wri");
  // An unfinished journal in the same folder is cleared as well, although its name does not
  // contain Gem.json.
  TempDir::Write(folder / ".together-4242-1.journal.tmp-4242-2", "A.json.tmp");
  TempDir::Write(folder / "Other.json.tmp-4242-3", "not ours");
  FileSystem::Current().RecoverInterruptedWrites({folder / "Gem.json"});
  // The temporary file of Other.json stays, because that target was not in the list given to
  // recovery.
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"Gem.json", "Other.json.tmp-4242-3"}));
  EXPECT_EQ(TempDir::ReadText(folder / "Gem.json"), "kept");
}
