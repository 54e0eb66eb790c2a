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
#pragma once

#include <filesystem>
#include <string>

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

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // The whole file as text. Fails with FileError when it cannot be read.
  virtual Task<std::string> ReadAllTextAsync(std::filesystem::path path) = 0;
  // Replaces the whole file by `text`. Fails with FileError.
  virtual Task<> WriteAllTextAsync(std::filesystem::path path, std::string text) = 0;
};

class FileSystem final : public IFileSystem {
 public:
  // The service in use (the default one unless a test set another).
  static IFileSystem& Current();
  // nullptr restores the default. The caller keeps `fileSystem` alive while set.
  static void SetCurrent(IFileSystem* fileSystem);

  bool Exists(const std::filesystem::path& path) override;
  Task<std::string> ReadAllTextAsync(std::filesystem::path path) override;
  Task<> WriteAllTextAsync(std::filesystem::path path, std::string text) override;

  // The synchronous forms the tasks use. Throw FileError.
  static std::string ReadAllText(const std::filesystem::path& path);
  static void WriteAllTextAtomically(const std::filesystem::path& path, const std::string& text);
};

}  // namespace engine
