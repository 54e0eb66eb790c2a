// The whole game in-process on a hand-stepped clock, headless, for the
// benchmarks that time its frames.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ProcessReset.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneNames.h"

namespace bench {

namespace fs = std::filesystem;

// An empty folder of this run's own under the temporary directory.
inline fs::path FreshFolder(const std::string& kind) {
  const fs::path folder = fs::temp_directory_path() / ("stockade-bench-" + kind + "-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  return folder;
}

inline fs::path SourceData() {
#ifdef STOCKADE_SOURCE_DIR
  return fs::path(STOCKADE_SOURCE_DIR) / "data";
#else
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path().parent_path() / "data";
#endif
}

// Starts the game on `folder` (a clean start makes the first-login save) and
// steps it until the village stands.
class Game {
 public:
  explicit Game(const fs::path& folder, bool cleanStart) {
    engine::ProcessState::ResetForTests();
    engine::Paths::SetDataPath(SourceData());
    engine::Paths::SetPersistentDataPath(folder);
    app_ = std::make_unique<engine::Application>(engine::ApplicationSettings{&clock_});
    Scenes::GameInstallOptions options;
    options.cleanStart = cleanStart;
    options.report = [this](const std::string& line) {
      arrived_ = arrived_ || line == "progress 1.00";
      if (onReport) onReport(line);
    };
    Scenes::InstallGame(options);
    app_->Start();
    for (int i = 0; i < 600 && !arrived_; ++i) app_->Step(1.0f / 60);
    for (int i = 0; i < 180; ++i) app_->Step(1.0f / 60);
  }
  ~Game() {
    app_.reset();
    engine::ResetProcessForTests();
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool ok() const { return arrived_ && Village(); }
  void Frame() { app_->Step(1.0f / 60); }
  engine::Scene* Village() const { return engine::SceneManager::GetSceneByName(Scenes::SceneNames::Village); }
  engine::ManualClock& clock() { return clock_; }

  // Every output line of the run after start-up.
  std::function<void(const std::string&)> onReport;

 private:
  engine::ManualClock clock_;
  std::unique_ptr<engine::Application> app_;
  bool arrived_ = false;
};

}  // namespace bench
