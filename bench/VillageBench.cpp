// One frame of a big village: the starter village plus 240 more buildings
// (gold mines, elixir collectors and cannons on free cells), every collector
// producing and every builder idle, the whole game running in-process on a
// hand-stepped clock, headless.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ProcessReset.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneNames.h"
#include "game/village/buildings/VillageBuilding.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExtraBuildings = 240;
// Where the starter village stands; the extra buildings keep clear of it.
constexpr int kStarterLow = 17;
constexpr int kStarterHigh = 49;

fs::path SourceData() {
#ifdef STOCKADE_SOURCE_DIR
  return fs::path(STOCKADE_SOURCE_DIR) / "data";
#else
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path().parent_path() / "data";
#endif
}

class Game {
 public:
  explicit Game(const fs::path& folder, bool cleanStart) {
    engine::ProcessState::ResetForTests();
    engine::Paths::SetDataPath(SourceData());
    engine::Paths::SetPersistentDataPath(folder);
    app_ = std::make_unique<engine::Application>(engine::ApplicationSettings{&clock_});
    Scenes::GameInstallOptions options;
    options.cleanStart = cleanStart;
    options.report = [this](const std::string& line) { arrived_ = arrived_ || line == "progress 1.00"; };
    Scenes::InstallGame(options);
    app_->Start();
    for (int i = 0; i < 600 && !arrived_; ++i) app_->Step(1.0f / 60);
    for (int i = 0; i < 180; ++i) app_->Step(1.0f / 60);
  }
  ~Game() {
    app_.reset();
    engine::ResetProcessForTests();
  }
  bool ok() const { return arrived_ && engine::SceneManager::GetSceneByName(Scenes::SceneNames::Village); }
  void Frame() { app_->Step(1.0f / 60); }
  size_t Buildings() const {
    return engine::SceneManager::GetSceneByName(Scenes::SceneNames::Village)
        ->FindObjectsOfType<InVillage::Buildings::VillageBuilding>()
        .size();
  }

 private:
  engine::ManualClock clock_;
  std::unique_ptr<engine::Application> app_;
  bool arrived_ = false;
};

// Adds the extra 3 x 3 buildings to the saved map, on a lattice clear of the starter village.
void AddBuildings(const fs::path& mapFile) {
  engine::Json map = engine::Json::parse(engine::FileSystem::ReadAllText(mapFile));
  const int kinds[] = {2, 1, 10};  // gold mine, elixir collector, cannon
  const char* names[] = {"GoldCollector", "ElixirCollector", "Cannon"};
  int added = 0;
  int uniqueId = 1000;
  for (int x = 1; x < 65 && added < kExtraBuildings; x += 3)
    for (int z = 1; z < 65 && added < kExtraBuildings; z += 3) {
      if (x + 1 >= kStarterLow && x - 1 <= kStarterHigh && z + 1 >= kStarterLow && z - 1 <= kStarterHigh) continue;
      const int k = added % 3;
      engine::Json record = {
          {"building", names[k]},
          {"commonContent",
           {{"positionX", x}, {"positionZ", z}, {"level", 1}, {"uniqueId", uniqueId++}, {"buildingId", kinds[k]},
            {"buildDate", ""}, {"upgradeDate", ""}}},
          {"resourcesContent", {{"storedAmount", 0}, {"storedAmountSecondary", 0}, {"lastCollectDate", ""}}}};
      map["content"].push_back(record);
      ++added;
    }
  engine::FileSystem::WriteAllTextAtomically(mapFile, map.dump());
}

void BM_VillageFrame(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("stockade-bench-village-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  { Game first(folder, true); }
  AddBuildings(folder / "BuildingMapData.json");
  {
    Game game(folder, false);
    if (!game.ok()) {
      state.SkipWithError("the village did not load");
    } else {
      state.counters["buildings"] = static_cast<double>(game.Buildings());
      for (auto _ : state) game.Frame();
    }
  }
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_VillageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
