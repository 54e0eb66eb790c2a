// The whole start-up as a player runs it: the real game installed through the
// app runner, headless in fast mode on a fresh data folder, from the first
// scene to the village and out again; and a start that fails on a save file
// that cannot be read, which ends the run unsuccessfully.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameInstall.h"
#include "app/Runner.h"
#include "engine/core/Console.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ProcessReset.h"
#include "tests/support/TempFolder.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class StartupScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetForTests();
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
  }
  void TearDown() override { engine::ResetProcessForTests(); }

  // The executable's run: the hooks handed on to the game as main.cpp does.
  int Run(double seconds, bool cleanStart = false) {
    app::Options o;
    o.headless = true;
    o.fast = true;
    o.seconds = seconds;
    o.dataDir = folder.path();
    o.cleanStart = cleanStart;
    app::Runner runner(o, out, err);
    runner.SetInstaller(app::InstallStockade);
    return runner.Run();
  }

  TempFolder folder;
  engine::ConsoleCapture console;
  std::ostringstream out, err;
};

TEST_F(StartupScenarioTest, AFirstStartGoesFromThePreloadSceneToTheVillageAndQuitsCleanly) {
  ASSERT_EQ(Run(1.0), 0) << err.str();
  const std::vector<std::string> expected = {
      "scene 00_Preload", "scene 01_Loading", "progress 0.00",    "state Loading",   "progress 0.30",
      "progress 0.60",    "progress 0.95",    "scene 02_Village", "state InVillage", "progress 1.00"};
  EXPECT_EQ(Lines(out.str()), expected);
  EXPECT_EQ(err.str().find("stockade:"), std::string::npos) << err.str();
  for (const char* name : {"BuildingMapData", "TutorialData", "CurrencyData", "SoldierLevelData", "SoldierDeckData",
                           "GemData", "AudioVolumeData"})
    EXPECT_TRUE(std::filesystem::exists(folder.path() / (std::string(name) + ".json"))) << name;
  EXPECT_EQ(ReadTextFile(folder.path() / "GemData.json"), R"({"gem":500})");
}

TEST_F(StartupScenarioTest, AnUnreadableSaveFileEndsTheRunUnsuccessfullyAndLeavesTheFile) {
  const auto map = folder.path() / "BuildingMapData.json";
  std::ofstream(map, std::ios::binary) << "[1, 2,";
  EXPECT_EQ(Run(1.0), 1);
  EXPECT_NE(err.str().find("stockade: start-up failed: "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("BuildingMapData"), std::string::npos) << err.str();
  const std::vector<std::string> expected = {"scene 00_Preload", "scene 01_Loading", "progress 0.00",
                                             "state Loading",    "progress 0.30",    "progress 0.60"};
  EXPECT_EQ(Lines(out.str()), expected);
  EXPECT_EQ(ReadTextFile(map), "[1, 2,");
}

}  // namespace
