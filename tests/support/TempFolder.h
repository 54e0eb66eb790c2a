// A fresh folder under the system temp folder, removed with the object, and
// the plain file reads and writes the tests check files with.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The whole file as it is on disk; empty when it cannot be read.
inline std::string ReadTextFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes the text as it is, making the folders on the way.
inline void WriteTextFile(const std::filesystem::path& file, const std::string& text) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("stockade-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  // STOCKADE_KEEP_TEST_FILES=1 keeps the folder (the window tests' screenshots, say) to look at.
  ~TempFolder() {
    if (const char* keep = std::getenv("STOCKADE_KEEP_TEST_FILES"); keep && *keep && *keep != '0') return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void Write(const std::string& relative, const std::string& text) const { WriteTextFile(path_ / relative, text); }

 private:
  std::filesystem::path path_;
};
