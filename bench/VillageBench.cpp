// One frame of a big village: the starter village plus 240 more buildings
// (gold mines, elixir collectors and cannons on free cells), every collector
// producing and every builder idle, the whole game running in-process on a
// hand-stepped clock, headless.
// And the load and the unload of a village map of 20,000 records (stacked on
// the grid's cells: the records are not checked for overlaps).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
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
           {{"positionX", x},
            {"positionZ", z},
            {"level", 1},
            {"uniqueId", uniqueId++},
            {"buildingId", kinds[k]},
            {"buildDate", ""},
            {"upgradeDate", ""}}},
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

constexpr int kMapRecords = 20000;
constexpr const char* kEmptyScene = "bench_empty";

// Writes `count` 3 x 3 buildings (mines, collectors, cannons in turn) after the starter village.
void FillMap(const fs::path& mapFile, int count) {
  engine::Json map = engine::Json::parse(engine::FileSystem::ReadAllText(mapFile));
  const int kinds[] = {2, 1, 10};
  const char* names[] = {"GoldCollector", "ElixirCollector", "Cannon"};
  for (int i = 0; i < count; ++i) {
    const int k = i % 3;
    const int x = 1 + 3 * (i % 22);
    const int z = 1 + 3 * ((i / 22) % 22);
    engine::Json record = {
        {"building", names[k]},
        {"commonContent",
         {{"positionX", x},
          {"positionZ", z},
          {"level", 1},
          {"uniqueId", 100000 + i},
          {"buildingId", kinds[k]},
          {"buildDate", ""},
          {"upgradeDate", ""}}},
        {"resourcesContent", {{"storedAmount", 0}, {"storedAmountSecondary", 0}, {"lastCollectDate", ""}}}};
    map["content"].push_back(record);
  }
  engine::FileSystem::WriteAllTextAtomically(mapFile, map.dump());
}

// The game in its village of kMapRecords more records; the village scene is
// unloaded by loading an empty scene, and loaded again from there.
class BigVillage {
 public:
  BigVillage() : folder_(fs::temp_directory_path() / ("stockade-bench-map-" + std::to_string(::getpid()))) {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    fs::create_directories(folder_, ec);
    { Game first(folder_, true); }
    FillMap(folder_ / "BuildingMapData.json", kMapRecords);
    game_.emplace(folder_, false);
    if (!engine::SceneManager::IsRegistered(kEmptyScene))
      engine::SceneManager::Register(kEmptyScene, 99, [](engine::Scene&) {});
    full_ = game_->ok() ? game_->Buildings() : 0;
  }
  ~BigVillage() {
    game_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // The buildings of the loaded village; 0 when it did not load.
  size_t buildings() const { return full_; }

  // Seconds of the frame that unloads (or loads) the village.
  double Unload() { return Timed(kEmptyScene); }
  double Load() { return Timed(Scenes::SceneNames::Village); }
  bool VillageIsWhole() const {
    return engine::SceneManager::GetSceneByName(Scenes::SceneNames::Village) && game_->Buildings() == full_;
  }

 private:
  double Timed(const char* scene) {
    const auto start = std::chrono::steady_clock::now();
    engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Single);
    game_->Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  fs::path folder_;
  std::optional<Game> game_;
  size_t full_ = 0;
};

// Times the load (or the unload) of the big village, one round trip an
// iteration.
void TimeVillageMap(benchmark::State& state, bool timeLoad) {
  BigVillage village;
  if (village.buildings() < static_cast<size_t>(kMapRecords)) {
    state.SkipWithError("the village did not load");
    return;
  }
  state.counters["buildings"] = static_cast<double>(village.buildings());
  for (auto _ : state) {
    const double unload = village.Unload();
    const double load = village.Load();
    state.SetIterationTime(timeLoad ? load : unload);
    if (!village.VillageIsWhole()) {
      state.SkipWithError("the village came back incomplete");
      break;
    }
  }
}

void BM_VillageMapLoad(benchmark::State& state) { TimeVillageMap(state, true); }
BENCHMARK(BM_VillageMapLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_VillageMapUnload(benchmark::State& state) { TimeVillageMap(state, false); }
BENCHMARK(BM_VillageMapUnload)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
