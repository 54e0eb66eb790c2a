#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>

#include "engine/async/LoopAwaiter.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Holder {
  FileSystem defaultSystem;
  IFileSystem* current = nullptr;
};

Holder& State() {
  static Holder holder;
  static bool registered = [] {
    ProcessState::RegisterReset([] { State().current = nullptr; });
    return true;
  }();
  (void)registered;
  return holder;
}

std::string Reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

// Closes the descriptor and removes the temporary file unless the rename took it.
class TempFile {
 public:
  explicit TempFile(fs::path path) : path_(std::move(path)) {}
  ~TempFile() {
    Close();
    if (!kept_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool Open() {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return fd_ >= 0;
  }
  int fd() const { return fd_; }
  bool Close() {
    if (fd_ < 0) return true;
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Keep() { kept_ = true; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  int fd_ = -1;
  bool kept_ = false;
};

bool WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no failure of the write.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

IFileSystem& FileSystem::Current() {
  Holder& s = State();
  return s.current ? *s.current : s.defaultSystem;
}

void FileSystem::SetCurrent(IFileSystem* fileSystem) { State().current = fileSystem; }

bool FileSystem::Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

Task<std::string> FileSystem::ReadAllTextAsync(fs::path path) { co_return ReadAllText(path); }

Task<> FileSystem::WriteAllTextAsync(fs::path path, std::string text) {
  std::exception_ptr failure;
  try {
    WriteAllTextAtomically(path, text);
  } catch (...) {
    failure = std::current_exception();
  }
  co_await Yield();
  if (failure) std::rethrow_exception(failure);
}

std::string FileSystem::ReadAllText(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(path, Reason("cannot be opened for reading", errno));
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      throw FileError(path, Reason("cannot be read", error));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

void FileSystem::WriteAllTextAtomically(const fs::path& path, const std::string& text) {
  if (path.filename().empty()) throw FileError(path, "is not a file path");
  const fs::path folder = path.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw FileError(path, "its folder cannot be created: " + ec.message());
  }
  // Unique beside the target, so that two writers never share one.
  static std::atomic<unsigned> counter{0};
  fs::path tempPath = path;
  tempPath += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  TempFile temp(tempPath);
  if (!temp.Open()) throw FileError(path, Reason("cannot be written (temporary file)", errno));
  if (!WriteAll(temp.fd(), text)) throw FileError(path, Reason("cannot be written", errno));
  if (::fsync(temp.fd()) != 0) throw FileError(path, Reason("cannot be flushed to disk", errno));
  if (!temp.Close()) throw FileError(path, Reason("cannot be closed", errno));
  if (::rename(temp.path().c_str(), path.c_str()) != 0) throw FileError(path, Reason("cannot be replaced", errno));
  temp.Keep();
  SyncFolder(folder);
}

}  // namespace engine
