/*
 * Reads and replaces whole text files so that an interrupted write leaves either the old text or
 * the new one. A write goes to a temporary file in the target's folder, is flushed, and is then
 * renamed over the target. Several files are replaced as a group by first writing a journal that
 * lists the pending renames; once it is in place the group counts as committed, and RecoverWrites
 * finishes the renames after an interruption. Callers reach the system through Current, which can
 * be pointed at a substitute.
 */
#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <sstream>

#include "engine/async/LoopAwaiter.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A null `current` means that defaultSystem is used.
struct Holder {
  FileSystem defaultSystem;
  IFileSystem* current = nullptr;
  FileSystem::StepHook stepHook = nullptr;
};

// The first call also registers the hook that drops the substitute and the step hook on a process
// reset.
Holder& State() {
  static Holder holder;
  static bool registered = [] {
    ProcessState::RegisterReset([] {
      State().current = nullptr;
      State().stepHook = nullptr;
    });
    return true;
  }();
  (void)registered;
  return holder;
}

// Takes the error as an argument, so callers read errno right after the failed call, before
// something else can overwrite it.
std::string Reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

// Closes the descriptor and removes the temporary file unless the rename took it.
class TempFile {
 public:
  explicit TempFile(fs::path path) : path_(std::move(path)) {}
  ~TempFile() {
    // Closing first covers the paths that throw while the file is still open.
    Close();
    if (!kept_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool Open(mode_t mode = 0644) {
    // O_EXCL makes the open fail if the name exists, so another writer's file is not reused.
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    return fd_ >= 0;
  }
  int fd() const { return fd_; }
  // Forgets the descriptor before closing it, so the destructor does not close it again even when
  // close reports an error. Callers check the result, since a late write error can show up here.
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

// write may take only part of the data or be interrupted by a signal, so it is repeated from where
// it stopped until nothing is left.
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

// "1 MiB", or the bytes when not a whole number of MiB.
std::string SizeText(uint64_t bytes) {
  constexpr uint64_t kMiB = 1024 * 1024;
  // 1048576 gives "1 MiB", while 1572864 is not a whole number and gives "1572864 bytes".
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reports a named point of a group write to the hook, if one is set.
void Step(const char* step) {
  if (FileSystem::StepHook hook = State().stepHook) hook(step);
}

// Temporary files beside `target`, and journals in its folder, carry these.
constexpr const char* kTempMark = ".tmp-";
// RecoverWrites recognises journals by this prefix and suffix, so changing either would orphan
// journals already on disk.
constexpr const char* kJournalPrefix = ".together-";
constexpr const char* kJournalSuffix = ".journal";

// The process id separates running processes and the counter separates calls within one, such as
// "4242-0" and then "4242-1".
std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  return std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Makes the rename itself durable; a folder that cannot be synced is no failure of the write.
void SyncFolder(const fs::path& folder) {
  // An empty folder comes from a bare file name and means the working directory.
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

// The pointer is borrowed: the object must outlive its use here. Null goes back to the default
// system.
void FileSystem::SetCurrent(IFileSystem* fileSystem) { State().current = fileSystem; }

// An error while looking, such as a folder that may not be searched, counts as not existing.
bool FileSystem::Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

Task<std::string> FileSystem::ReadAllTextAsync(fs::path path, uint64_t maxBytes) {
  co_return ReadAllText(path, maxBytes);
}

// The write is finished before the coroutine yields. Its exception is stored because co_await is
// not allowed inside a catch handler, and it is rethrown after the yield, so success and failure
// both reach the caller at the same point.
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

// Stores and rethrows the failure in the same way as WriteAllTextAsync.
Task<> FileSystem::WriteAllTextsTogetherAsync(std::vector<FileText> files) {
  std::exception_ptr failure;
  try {
    WriteAllTextsTogether(files);
  } catch (...) {
    failure = std::current_exception();
  }
  co_await Yield();
  if (failure) std::rethrow_exception(failure);
}

void FileSystem::RecoverInterruptedWrites(const std::vector<fs::path>& files) { RecoverWrites(files); }

void FileSystem::SetStepHookForTests(StepHook hook) { State().stepHook = hook; }

std::string FileSystem::ReadAllText(const fs::path& path, uint64_t maxBytes) {
  // Non-blocking, so that a FIFO is refused instead of waited on.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) throw FileError(path, Reason("cannot be opened for reading", errno));
  struct stat info {};
  // Asks about the open descriptor rather than the path, so the checks and the reads concern the
  // same file even if the path is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) throw FileError(path, Reason("cannot be read", errno));
  if (!S_ISREG(info.st_mode))
    throw FileError(path, std::string("is not a regular file: it is ") + KindOf(info.st_mode));
  const std::string tooLarge = "is larger than its limit of " + SizeText(maxBytes);
  // Checked before the reserve below, so an oversized file does not cause a large allocation.
  if (static_cast<uint64_t>(info.st_size) > maxBytes) throw FileError(path, tooLarge);
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(path, Reason("cannot be read", errno));
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the limit too.
    if (static_cast<uint64_t>(n) > maxBytes - text.size()) throw FileError(path, tooLarge);
    // The check above keeps text.size() within maxBytes, so its subtraction cannot wrap. With a
    // limit of 10 and 8 bytes read, a further 3 exceed the 2 left and throw.
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

// A throw before the rename leaves the target as it was, and the TempFile destructor removes the
// partial copy.
void FileSystem::WriteAllTextAtomically(const fs::path& path, const std::string& text, bool ownerOnly) {
  if (path.filename().empty()) throw FileError(path, "is not a file path");
  const fs::path folder = path.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw FileError(path, "its folder cannot be created: " + ec.message());
  }
  // Unique beside the target, so that two writers never share one.
  fs::path tempPath = path;
  tempPath += kTempMark + UniqueSuffix();
  TempFile temp(tempPath);
  // Owner-only from its creation, so the text is never readable by others.
  if (!temp.Open(ownerOnly ? 0600 : 0644)) throw FileError(path, Reason("cannot be written (temporary file)", errno));
  if (!WriteAll(temp.fd(), text)) throw FileError(path, Reason("cannot be written", errno));
  // Flushed before the rename; otherwise a power loss could leave the target's name on contents
  // that had not reached the disk.
  if (::fsync(temp.fd()) != 0) throw FileError(path, Reason("cannot be flushed to disk", errno));
  if (!temp.Close()) throw FileError(path, Reason("cannot be closed", errno));
  // Replaces the target in one step, so a reader sees the whole old text or the whole new one.
  // This needs both names on one file system, which is why the temporary file lies beside the
  // target.
  if (::rename(temp.path().c_str(), path.c_str()) != 0) throw FileError(path, Reason("cannot be replaced", errno));
  temp.Keep();
  SyncFolder(folder);
}

// Works in three stages: write every new text to a temporary file, commit by writing the journal,
// then rename. A failure before the commit leaves all the old texts in place.
void FileSystem::WriteAllTextsTogether(const std::vector<FileText>& files) {
  if (files.empty()) return;
  const fs::path folder = files.front().path.parent_path();
  for (const FileText& file : files) {
    if (file.path.filename().empty()) throw FileError(file.path, "is not a file path");
    // The journal holds bare file names and recovery looks for them in the journal's own folder,
    // so one folder must hold all the files.
    if (file.path.parent_path() != folder) throw FileError(file.path, "is not in the folder of the other files");
    // The renames come after the commit, where a failure could no longer be
    // undone: what would make one fail is refused here.
    struct stat info {};
    // lstat does not follow a symbolic link, which matches rename: that replaces the link itself.
    if (::lstat(file.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      throw FileError(file.path, "cannot be replaced: it is a folder");
  }
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw FileError(files.front().path, "its folder cannot be created: " + ec.message());
  }
  // Held by pointer because TempFile can be neither copied nor moved. Until Keep is called,
  // leaving the function removes them all.
  std::vector<std::unique_ptr<TempFile>> temps;
  std::string journal;
  for (const FileText& file : files) {
    fs::path tempPath = file.path;
    tempPath += kTempMark + UniqueSuffix();
    auto& temp = *temps.emplace_back(std::make_unique<TempFile>(tempPath));
    if (!temp.Open()) throw FileError(file.path, Reason("cannot be written (temporary file)", errno));
    if (!WriteAll(temp.fd(), file.text)) throw FileError(file.path, Reason("cannot be written", errno));
    if (::fsync(temp.fd()) != 0) throw FileError(file.path, Reason("cannot be flushed to disk", errno));
    if (!temp.Close()) throw FileError(file.path, Reason("cannot be closed", errno));
    // One line per file: the temporary name, a tab and the target name, such as
    // "a.json.tmp-4242-0", a tab and "a.json".
    journal += tempPath.filename().string() + '\t' + file.path.filename().string() + '\n';
    Step("staged");
  }
  // The temporary files' names must be on disk before a journal refers to them.
  SyncFolder(folder);
  // Once the journal is there the new texts win, even over a kill.
  const fs::path journalPath = folder / (kJournalPrefix + UniqueSuffix() + kJournalSuffix);
  try {
    // This is the commit. The journal is itself written atomically, so recovery does not meet half
    // a list under the final journal name.
    WriteAllTextAtomically(journalPath, journal);
  } catch (const FileError& e) {
    throw FileError(files.front().path, "cannot be replaced together with the others: " + e.reason());
  }
  // From here the temporary files are the only copies of the new texts, and recovery needs them if
  // the process stops before the renames are done.
  for (auto& temp : temps) temp->Keep();
  Step("committed");
  const FileText* failed = nullptr;
  int failure = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    // A failure does not stop the loop, so the other files still get their new texts. Only the
    // first failure is kept for the error.
    if (::rename(temps[i]->path().c_str(), files[i].path.c_str()) != 0 && !failed) {
      failed = &files[i];
      failure = errno;
    }
    Step("renamed");
  }
  // The renames must be on disk before the journal goes, or a power loss could undo a rename with
  // nothing left to repeat it.
  SyncFolder(folder);
  // A rename that failed stays in the journal for the next start.
  if (failed) throw FileError(failed->path, Reason("cannot be replaced", failure));
  ::unlink(journalPath.c_str());
  SyncFolder(folder);
}

// Finishes committed group writes, then deletes abandoned temporary files. It cannot tell an
// abandoned file from one in use, so it must run while no write is under way in these folders.
void FileSystem::RecoverWrites(const std::vector<fs::path>& files) {
  std::vector<fs::path> folders;
  for (const fs::path& file : files)
    if (std::find(folders.begin(), folders.end(), file.parent_path()) == folders.end())
      folders.push_back(file.parent_path());
  for (const fs::path& folder : folders) {
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    std::error_code ec;
    std::vector<fs::path> entries;
    // The names are collected first, because the passes below rename and delete entries in the
    // same folder.
    for (const auto& entry : fs::directory_iterator(where, ec)) entries.push_back(entry.path());
    // A folder that is missing or cannot be listed is skipped without an error.
    if (ec) continue;
    bool changed = false;
    // Committed journals first: their temporary files are the new texts.
    for (const fs::path& entry : entries) {
      const std::string name = entry.filename().string();
      if (!name.starts_with(kJournalPrefix) || !name.ends_with(kJournalSuffix)) continue;
      std::string text;
      try {
        text = ReadAllText(entry, 1024 * 1024);
      } catch (const FileError&) {
      }
      std::istringstream lines(text);
      std::string line;
      while (std::getline(lines, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string temp = line.substr(0, tab), target = line.substr(tab + 1);
        // A name with a slash could lead out of the folder, so such a line is ignored.
        if (temp.find('/') != std::string::npos || target.find('/') != std::string::npos) continue;
        // Repeating a journal is harmless: where the rename was already done, the temporary file
        // is gone, both calls fail and the target keeps its new text.
        if (::rename((where / temp).c_str(), (where / target).c_str()) != 0) ::unlink((where / temp).c_str());
      }
      // As in the write itself, the renames are flushed before the journal is removed.
      SyncFolder(folder);
      ::unlink(entry.c_str());
      changed = true;
    }
    // Second pass, for writes that were not committed. It must follow the journals, or it would
    // delete new texts still waiting for their rename.
    for (const fs::path& entry : entries) {
      const std::string name = entry.filename().string();
      // A journal's own temporary file, such as ".together-4242-2.journal.tmp-4242-3". It lacks
      // the final suffix, so the first pass did not take it for a commit.
      bool leftover = name.starts_with(kJournalPrefix) && name.find(kTempMark) != std::string::npos;
      for (const fs::path& file : files)
        if (file.parent_path() == folder && name.starts_with(file.filename().string() + kTempMark)) leftover = true;
      // Entries the first pass already renamed or removed fail to unlink here and do not count as
      // a change.
      if (leftover && ::unlink(entry.c_str()) == 0) changed = true;
    }
    if (changed) SyncFolder(folder);
  }
}

}  // namespace engine
