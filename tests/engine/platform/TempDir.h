// A fresh folder under the system temp folder for one test, removed after it;
// the persistent data path and the data path point into it while it lives.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Paths.h"
#include "tests/support/TempFolder.h"

class TempDir {
 public:
  TempDir() {
    std::filesystem::create_directories(path() / "data");
    engine::Paths::SetDataPath(path() / "data");
    engine::Paths::SetPersistentDataPath(path() / "save");
  }
  ~TempDir() { engine::Paths::Reset(); }

  const std::filesystem::path& path() const { return folder_.path(); }
  std::filesystem::path save() const { return path() / "save"; }

  // Writes a data asset: Asset("Items/Sword", "{...}") -> data/Items/Sword.json.
  void Asset(const std::string& resourcePath, const std::string& json) const {
    Write(path() / "data" / (resourcePath + ".json"), json);
  }
  static void Write(const std::filesystem::path& file, const std::string& text) { WriteTextFile(file, text); }
  static std::string ReadText(const std::filesystem::path& file) { return ReadTextFile(file); }

 private:
  TempFolder folder_;
};
