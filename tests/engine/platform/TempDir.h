// A fresh folder under the system temp folder for one test, removed after it;
// the persistent data path and the data path point into it while it lives.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/platform/Paths.h"

// The first member of a fixture: a clean process state before the others are made.
struct CleanProcessState {
  CleanProcessState() { engine::ProcessState::ResetForTests(); }
};

class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("stockade-platform-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "data");
    engine::Paths::SetDataPath(path_ / "data");
    engine::Paths::SetPersistentDataPath(path_ / "save");
  }
  ~TempDir() {
    engine::Paths::Reset();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path save() const { return path_ / "save"; }

  // Writes a data asset: Asset("Items/Sword", "{...}") -> data/Items/Sword.json.
  void Asset(const std::string& resourcePath, const std::string& json) const {
    Write(path_ / "data" / (resourcePath + ".json"), json);
  }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path path_;
};
