// The real game installed into a headless Application on a ManualClock, with
// the player's data in a fresh folder and the authored data set of the source
// tree. What the game hands its executable (output lines, failures, quit
// conditions) and every scene load are recorded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Event.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ProcessReset.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TutorialSwitch.h"

class StartupFixture : public SteppedAppTest {
 protected:
  // Test listeners on the game's events, gone with the fixture.
  std::vector<engine::Subscription> listeners;
  // The preload switches the onboarding on; a test that plays the village
  // freely switches it off as the loading scene comes (set before Install).
  bool tutorial = false;

  // The save files, in load order.
  static std::vector<std::string> SaveFiles() {
    return {"BuildingMapData", "TutorialData", "CurrencyData",    "SoldierLevelData",
            "SoldierDeckData", "GemData",      "AudioVolumeData", "ScalarData"};
  }

  void SetUp() override { Prepare(); }

  // The files of the data folder outlive the Application.
  void TearDown() override { EndApplication(); }

  // A new Application in a clean process state; the data folder stays.
  void NewApplication() {
    StartApplication();
    Prepare();
  }

  Scenes::GameInstallOptions Options(bool cleanStart = false) {
    Scenes::GameInstallOptions o;
    o.cleanStart = cleanStart;
    o.report = [this](const std::string& line) { lines.push_back(line); };
    o.failStartup = [this](const std::string& message) { failures.push_back(message); };
    o.failQuit = [this](const std::string& message) { quitFailures.push_back(message); };
    o.addQuitCondition = [this](std::function<bool()> isDone) {
      quitConditions.push_back(std::move(isDone));
      return static_cast<uint64_t>(quitConditions.size());
    };
    return o;
  }

  // Installs the game and runs its first frames (the Application's Start).
  void Install(bool cleanStart = false) {
    Scenes::InstallGame(Options(cleanStart));
    app.Start();
  }

  // Steps 1/60 s frames until `done` holds or `seconds` have passed.
  bool StepUntil(const std::function<bool()>& done, double seconds = 5) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (done()) return true;
      app.Step();
    }
    return done();
  }
  bool Reported(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  // Installs and runs until the start-up's last report.
  bool RunToVillage(bool cleanStart = false) {
    Install(cleanStart);
    return StepUntil([&] { return Reported("progress 1.00"); });
  }
  // Asks the game to quit and runs frames until its quit conditions say done.
  bool Quit() {
    app.NotifyQuit();
    return StepUntil(
        [&] { return std::all_of(quitConditions.begin(), quitConditions.end(), [](auto& done) { return done(); }); });
  }

  template <class T>
  T* Service() {
    return app.projectContainer().TryResolve<T>();
  }

  std::filesystem::path File(const std::string& name) const { return folder.path() / (name + ".json"); }
  static std::string ReadText(const std::filesystem::path& file) { return ReadTextFile(file); }
  static void WriteText(const std::filesystem::path& file, const std::string& text) { WriteTextFile(file, text); }
  size_t Loads(const std::string& scene) const {
    return static_cast<size_t>(std::count(loadedScenes.begin(), loadedScenes.end(), scene));
  }

  TempFolder folder;
  engine::ConsoleCapture console;
  std::vector<std::string> lines;
  std::vector<std::string> failures;
  std::vector<std::string> quitFailures;
  std::vector<std::function<bool()>> quitConditions;
  std::vector<std::string> loadedScenes;

 private:
  // The run's paths, and the records of the previous run cleared.
  void Prepare() {
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
    engine::Paths::SetPersistentDataPath(folder.path());
    listeners.push_back(engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode) { loadedScenes.push_back(scene.name()); }));
    if (!tutorial) listeners.push_back(test::SwitchTutorialOffAtLoading());
    lines.clear();
    failures.clear();
    quitFailures.clear();
    quitConditions.clear();
    loadedScenes.clear();
  }
};
