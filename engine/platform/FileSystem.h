// Asynchronous whole-file text reads and writes on the main loop.
//
// FileSystem::Current() is the service in use; tests replace it with
// SetCurrent (a fake that holds a write, or fails one) and restore the
// default with SetCurrent(nullptr).
//
// The default writes atomically: the text goes to a temporary file beside the
// target, is flushed to disk, then renamed over the target, so a kill at any
// moment leaves either the old file or the new one whole. It creates the
// folder when missing and writes the bytes exactly as given (UTF-8, no BOM).
// It does the I/O at once and completes the write's task on the next
// main-loop pass (failures too); reads complete at once.
//
// Reads take regular files only (a link is followed): a FIFO, a device or a
// folder is refused without blocking, and so is a file larger than the
// caller's limit, before it is read whole.
//
// Several files replaced together (WriteAllTextsTogetherAsync) are all
// written and flushed beside their targets first; then a journal naming them
// is committed and the renames follow. A failure before the commit replaces
// nothing; a kill after it is finished by RecoverInterruptedWrites at the
// next start, which also removes the temporary files a killed write left.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Errors.h"

namespace engine {

// A file that could not be read or written: the path and the reason.
class FileError : public EngineError {
 public:
  FileError(std::filesystem::path path, std::string reason)
      : EngineError("File '" + path.string() + "': " + reason), path_(std::move(path)), reason_(std::move(reason)) {}
  const std::filesystem::path& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::filesystem::path path_;
  std::string reason_;
};

inline constexpr uint64_t kNoSizeLimit = std::numeric_limits<uint64_t>::max();

// One file's new text.
struct FileText {
  std::filesystem::path path;
  std::string text;
};

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // The whole regular file as text. Fails with FileError when it cannot be
  // read, is no regular file or holds more than `maxBytes`.
  virtual Task<std::string> ReadAllTextAsync(std::filesystem::path path, uint64_t maxBytes) = 0;
  // Replaces the whole file by `text`. Fails with FileError.
  virtual Task<> WriteAllTextAsync(std::filesystem::path path, std::string text) = 0;
  // Replaces every file, all in one folder, or none of them. Fails with the
  // FileError of the first file that cannot be written.
  virtual Task<> WriteAllTextsTogetherAsync(std::vector<FileText> files) = 0;
  // Finishes a together-write cut short after its commit and removes the
  // temporary files that writes of `files` left behind. Never fails.
  virtual void RecoverInterruptedWrites(const std::vector<std::filesystem::path>& files) = 0;
};

class FileSystem final : public IFileSystem {
 public:
  // The service in use (the default one unless a test set another).
  static IFileSystem& Current();
  // nullptr restores the default. The caller keeps `fileSystem` alive while set.
  static void SetCurrent(IFileSystem* fileSystem);

  bool Exists(const std::filesystem::path& path) override;
  Task<std::string> ReadAllTextAsync(std::filesystem::path path, uint64_t maxBytes) override;
  Task<> WriteAllTextAsync(std::filesystem::path path, std::string text) override;
  Task<> WriteAllTextsTogetherAsync(std::vector<FileText> files) override;
  void RecoverInterruptedWrites(const std::vector<std::filesystem::path>& files) override;

  // The synchronous forms the tasks use. Throw FileError.
  static std::string ReadAllText(const std::filesystem::path& path, uint64_t maxBytes = kNoSizeLimit);
  // `ownerOnly`: readable and writable by the owner alone (credentials).
  static void WriteAllTextAtomically(const std::filesystem::path& path, const std::string& text,
                                     bool ownerOnly = false);
  static void WriteAllTextsTogether(const std::vector<FileText>& files);
  static void RecoverWrites(const std::vector<std::filesystem::path>& files);

  // Tests only: called at each durable step of a together-write ("staged"
  // after each file, "committed", "renamed" after each file), so that a test
  // can end a child process there as a kill would. nullptr: none.
  using StepHook = void (*)(const char* step);
  static void SetStepHookForTests(StepHook hook);
};

}  // namespace engine
