// One frame of a big village: the starter village plus 240 more buildings
// (gold mines, elixir collectors and cannons on free cells), every collector
// producing and every builder idle, the whole game running in-process on a
// hand-stepped clock, headless.
// The same frame in a village of 250 buildings and 200 chained walls with 5
// upgrades and 2 constructions running, and a chain of 200 walls placed one
// after another as a player's accepts place them.
// The frame of a village training 60 queued units into 4 camps, and the
// opening of its barracks panel.
// And the load and the unload of a village map of 20,000 records (stacked on
// the grid's cells: the records are not checked for overlaps).
// And what the onboarding's spotlight and pointer add to a village frame
// while the player places the first barracks.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Assets.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/platform/ProcessReset.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/interface/UIBarracksPanelSoldierCreator.h"
#include "game/interface/UIBuildButtonsManager.h"
#include "game/interface/UITrainedSoldierWalk.h"
#include "game/village/army/VillageArmyCamp.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/interface/UIBuildingCollectManager.h"
#include "game/interface/UINewBuildButtonManager.h"
#include "game/interface/UINewHutBuildButton.h"
#include "game/data/DataPaths.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/spotlight/TutorialOverlay.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneNames.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/BaseBuildingUpgrade.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/BuildingSpawner.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/input/VillageBuildingMovementController.h"
#include "game/village/walls/VillageBinderWallController.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExtraBuildings = 240;
// Where the starter village stands; the extra buildings keep clear of it.
constexpr int kStarterLow = 17;
constexpr int kStarterHigh = 49;

// The busy village's counters read its buildings and collect buttons.
class Game : public bench::Game {
 public:
  using bench::Game::Game;
  size_t Buildings() const { return Village()->FindObjectsOfType<InVillage::Buildings::VillageBuilding>().size(); }
  // Collect buttons shown: each is a canvas the frame lays out and draws.
  size_t OpenCollectButtons() const {
    size_t open = 0;
    for (auto* b : Village()->FindObjectsOfType<InGameUI::UIBuildingCollectManager>(true)) open += b->IsOpen();
    return open;
  }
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
  const fs::path folder = bench::FreshFolder("village");
  std::error_code ec;
  { Game first(folder, true); }
  AddBuildings(folder / "BuildingMapData.json");
  {
    Game game(folder, false);
    if (!game.ok()) {
      state.SkipWithError("the village did not load");
    } else {
      state.counters["buildings"] = static_cast<double>(game.Buildings());
      for (auto _ : state) game.Frame();
      state.counters["collect_buttons"] = static_cast<double>(game.OpenCollectButtons());
    }
  }
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_VillageFrame)->Unit(benchmark::kMicrosecond);

using InVillage::Buildings::VillageBuilding;

constexpr int kWallId = 40;
constexpr int kHutId = 90;
constexpr int kHallId = 50;
// The game's now on a fresh ManualClock, the date of the running jobs.
constexpr int64_t kClockStart = 1767225600LL * 1000000;

engine::Json Record(const char* name, int id, int uniqueId, int x, int z, int level) {
  return {{"building", name},
          {"commonContent",
           {{"positionX", x},
            {"positionZ", z},
            {"level", level},
            {"uniqueId", uniqueId},
            {"buildingId", id},
            {"buildDate", ""},
            {"upgradeDate", ""}}},
          {"resourcesContent", {{"storedAmount", 0}, {"storedAmountSecondary", 0}, {"lastCollectDate", ""}}}};
}

// The first hall record raised to `hallLevel`, the gold storage to `storageLevel`.
void RaiseStarter(engine::Json& map, int hallLevel, int storageLevel) {
  bool hall = false;
  for (engine::Json& record : map["content"]) {
    const int id = record["commonContent"]["buildingId"].get<int>();
    if (id == kHallId && !hall) {
      record["commonContent"]["level"] = hallLevel;
      hall = true;
    }
    if (id == 3) record["commonContent"]["level"] = storageLevel;
  }
}

constexpr int kBusyBuildings = 250;
constexpr int kBusyWalls = 200;
constexpr int kBusyHuts = 5;  // with the starter's two: a builder for each job
constexpr int kUpgrades = 5;
constexpr int kConstructions = 2;
// Levels whose jobs last hours, so none ends while the frames are timed.
constexpr int kJobLevel = 5;

// The starter village grown to kBusyBuildings buildings (5 more huts, then
// mines, collectors and cannons on a lattice clear of it) and a strip of
// kBusyWalls walls along the bottom rows, each beside the next. The first
// lattice buildings carry the running jobs: upgrades (`upgradeDate` now) and
// constructions (`buildDate` now); the collectors hold an hour's production.
void MakeBusyVillage(const fs::path& mapFile) {
  engine::Json map = engine::Json::parse(engine::FileSystem::ReadAllText(mapFile));
  RaiseStarter(map, 8, 1);
  auto date = [](int64_t utcMicros) {
    return engine::DateTime::FromUnixMicroseconds(utcMicros, engine::DateTimeKind::Utc)
        .ToLocalTime()
        .ToInvariantString();
  };
  const std::string now = date(kClockStart);
  // Collected an hour ago: the collect buttons show from the first frame on,
  // rather than from a quarter of an hour of frames on.
  const std::string hourAgo = date(kClockStart - 3600LL * 1000000);
  const int kinds[] = {2, 1, 10};
  const char* names[] = {"GoldCollector", "ElixirCollector", "Cannon"};
  const int starter = static_cast<int>(map["content"].size());
  int count = starter;
  int uniqueId = 1000;
  int jobs = 0;
  // Rows 0 to 3 hold the walls; the lattice starts above them.
  for (int z = 5; z < 65 && count < kBusyBuildings; z += 3)
    for (int x = 1; x < 65 && count < kBusyBuildings; x += 3) {
      if (x + 1 >= kStarterLow && x - 1 <= kStarterHigh && z + 1 >= kStarterLow && z - 1 <= kStarterHigh) continue;
      const bool hut = count - starter < kBusyHuts;
      const bool job = !hut && jobs < kUpgrades + kConstructions;
      const int k = count % 3;
      engine::Json record = hut ? Record("Hut", kHutId, uniqueId++, x, z, 1)
                                : Record(names[k], kinds[k], uniqueId++, x, z, job ? kJobLevel : 1);
      if (!hut && k != 2) record["resourcesContent"]["lastCollectDate"] = hourAgo;
      if (!hut && jobs < kUpgrades) {
        record["commonContent"]["upgradeDate"] = now;
        ++jobs;
      } else if (!hut && jobs < kUpgrades + kConstructions) {
        record["commonContent"]["buildDate"] = now;
        ++jobs;
      }
      map["content"].push_back(record);
      ++count;
    }
  for (int i = 0; i < kBusyWalls; ++i) map["content"].push_back(Record("Wall", kWallId, uniqueId++, i % 66, i / 66, 1));
  engine::FileSystem::WriteAllTextAtomically(mapFile, map.dump());
}

struct Jobs {
  int upgrades = 0;
  int constructions = 0;
  int builders = 0;  // at work
  bool all() const {
    return upgrades == kUpgrades && constructions == kConstructions && builders == kUpgrades + kConstructions;
  }
};
Jobs RunningJobs(engine::Scene* village) {
  Jobs jobs;
  if (auto* workers = village->FindObjectOfType<InVillage::VillageWorkerSystemManager>())
    jobs.builders = workers->WorkingWorkerAmount();
  for (VillageBuilding* b : village->FindObjectsOfType<VillageBuilding>()) {
    InVillage::Buildings::BuildingSharedData* shared = b->SharedData();
    if (!shared) continue;
    if (shared->BuildingUpgrade && shared->BuildingUpgrade->IsInUpgradeProcess) ++jobs.upgrades;
    if (shared->IsInBuildProcess()) ++jobs.constructions;
  }
  return jobs;
}

void BM_VillageFrameBusy(benchmark::State& state) {
  const fs::path folder = bench::FreshFolder("busy");
  std::error_code ec;
  { Game first(folder, true); }
  MakeBusyVillage(folder / "BuildingMapData.json");
  {
    Game game(folder, false);
    const Jobs before = game.ok() ? RunningJobs(game.Village()) : Jobs{};
    if (!game.ok()) {
      state.SkipWithError("the village did not load");
    } else if (!before.all()) {
      state.SkipWithError(("the jobs do not run: " + std::to_string(before.upgrades) + " upgrades, " +
                           std::to_string(before.constructions) + " constructions, " + std::to_string(before.builders) +
                           " builders at work")
                              .c_str());
    } else {
      state.counters["buildings"] = static_cast<double>(game.Buildings());
      for (auto _ : state) game.Frame();
      state.counters["collect_buttons"] = static_cast<double>(game.OpenCollectButtons());
      const Jobs after = RunningJobs(game.Village());
      if (!after.all()) state.SkipWithError("a job ended while the frames were timed");
    }
  }
  fs::remove_all(folder, ec);
}
// A fixed run of frames: the village's work changes with its clock (walks, collectors), so
// the figure must not depend on how many frames the library picks.
BENCHMARK(BM_VillageFrameBusy)->Unit(benchmark::kMicrosecond)->Iterations(3000);

constexpr int kChainWalls = 200;

VillageBuilding* WallAt(engine::Scene* village, engine::Vector2Int cell) {
  for (VillageBuilding* b : village->FindObjectsOfType<VillageBuilding>())
    if (b->buildingTypeData && b->buildingTypeData->id == kWallId && !b->gameObject()->IsDestroyRequested() &&
        b->SharedData() && b->SharedData()->DynamicData &&
        b->SharedData()->DynamicData->commonContent.GetMidPoint() == cell)
      return b;
  return nullptr;
}

// Whether the wall at `from` shows its piece toward the wall at `to`.
bool Joined(engine::Scene* village, engine::Vector2Int from, engine::Vector2Int to) {
  VillageBuilding* wall = WallAt(village, from);
  auto* binder = wall ? wall->GetComponent<InVillage::Buildings::VillageBinderWallController>() : nullptr;
  engine::GameObject* piece = binder ? binder->Binder({to.x - from.x, to.y - from.y}) : nullptr;
  return piece && piece->activeSelf();
}

// A chain of kChainWalls walls on a level-8 hall with full gold. Each wall
// offered by the chain is accepted (the accept widget, as a player's tap);
// the time from that accept until the next wall is offered and the wall
// before shows its piece toward the accepted one is the wall's figure. Then,
// untimed, the accepted wall's construction ends (the clock stepped past its
// build time) and its own piece toward the wall before must show.
void BM_WallChain(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("stockade-bench-chain-" + std::to_string(::getpid()));
  std::error_code ec;
  double sum = 0;
  double last = 0;
  int chains = 0;
  for (auto _ : state) {
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    { Game first(folder, true); }
    {
      const fs::path mapFile = folder / "BuildingMapData.json";
      engine::Json map = engine::Json::parse(engine::FileSystem::ReadAllText(mapFile));
      RaiseStarter(map, 8, 5);
      engine::FileSystem::WriteAllTextAtomically(mapFile, map.dump());
    }
    Game game(folder, false);
    engine::Scene* village = game.Village();
    auto* spawner = village ? village->FindObjectOfType<InVillage::Buildings::BuildingSpawner>() : nullptr;
    InGameUI::UINewBuildButtonManager* button = nullptr;
    if (village)
      for (auto* b : village->FindObjectsOfType<InGameUI::UINewBuildButtonManager>(true))
        if (b->TypeData() && b->TypeData()->category == Global::Data::BuildingCategory::Wall) button = b;
    auto* currency = village ? village->container()->TryResolve<InVillage::VillageCurrencyManager>() : nullptr;
    if (!game.ok() || !spawner || !button || !currency) {
      state.SkipWithError("the village did not load");
      break;
    }
    currency->FillCurrencies();
    // The first wall at the bottom left; the chain then runs up the left edge.
    button->BuildManuelBuilding({1, 1});
    double total = 0;
    double seconds = 0;
    std::string error;
    engine::Vector2Int previous{-1, -1};
    for (int i = 0; i < kChainWalls && error.empty(); ++i) {
      VillageBuilding* pending = spawner->BuildProcessingBuilding();
      if (!pending) {
        error = "wall " + std::to_string(i + 1) + " was not offered";
        break;
      }
      game.Frame();
      auto* widget = pending->GetComponent<InGameUI::UIBuildButtonsManager>();
      auto* movement = pending->GetComponent<InVillage::Buildings::VillageBuildingMovementController>();
      const auto start = std::chrono::steady_clock::now();
      if (widget) {
        widget->AcceptButtonOnClick();
      } else if (!movement || !movement->CompleteBuild()) {
        error = "wall " + std::to_string(i + 1) + " was not accepted";
        break;
      }
      // Both happen within the accept: the walls beside it join, the chain asks for the next.
      VillageBuilding* next = spawner->BuildProcessingBuilding();
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      total += seconds;
      const engine::Vector2Int cell = pending->SharedData()->DynamicData->commonContent.GetMidPoint();
      const bool offered = next && next != pending;
      const bool joined = i == 0 || Joined(village, previous, cell);
      if (!offered || !joined) {
        error = "wall " + std::to_string(i + 1) + (offered ? " did not join" : ": the next was not offered");
        break;
      }
      // The construction ends on the next frame past its build time.
      game.clock().Advance(11);
      game.Frame();
      if (i > 0 && !Joined(village, cell, previous)) error = "wall " + std::to_string(i + 1) + " did not join back";
      previous = cell;
    }
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.SetIterationTime(total / kChainWalls);
    sum += total / kChainWalls;
    last += seconds;
    ++chains;
  }
  if (chains > 0) {
    state.counters["per_wall"] = sum / chains;
    state.counters["at_200th"] = last / chains;
  }
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_WallChain)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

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

// Times the unload and the load of the big village over several round
// trips and gives the median of each: on a shared machine single trips vary
// by half their time. Up to nine trips, fewer when they are slow (a
// sanitizer build), at least one.
void BM_VillageMap(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  BigVillage village;
  if (village.buildings() < static_cast<size_t>(kMapRecords)) {
    state.SkipWithError("the village did not load");
    return;
  }
  std::vector<double> loads, unloads;
  for (auto _ : state) {
    const auto start = Clock::now();
    while (loads.size() < 9 && (loads.empty() || Clock::now() - start < std::chrono::seconds(3))) {
      unloads.push_back(village.Unload());
      loads.push_back(village.Load());
      if (!village.VillageIsWhole()) {
        state.SkipWithError("the village came back incomplete");
        return;
      }
    }
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["buildings"] = static_cast<double>(village.buildings());
  state.counters["round_trips"] = static_cast<double>(loads.size());
  state.counters["load"] = median(loads);
  state.counters["unload"] = median(unloads);
}
BENCHMARK(BM_VillageMap)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening the Shop's build menu, its 24 kind buttons and the hut button, on
// the starter village, and the frame after it: each kind button refreshes
// its lock and look, the hut button its price, the tabs go back to Army.
// Opened and closed once before the timing, so its buttons have started.
void BM_BuildMenuOpen(benchmark::State& state) {
  const fs::path folder = bench::FreshFolder("menu");
  std::error_code ec;
  { Game first(folder, true); }
  Game game(folder, false);
  engine::Scene* village = game.Village();
  auto* actions = village ? village->container()->TryResolve<InVillage::UIButtonActionManager>() : nullptr;
  const auto kinds = village ? village->FindObjectsOfType<InGameUI::UINewBuildButtonManager>(true)
                             : std::vector<InGameUI::UINewBuildButtonManager*>{};
  size_t menuButtons = 0;
  for (auto* b : kinds) menuButtons += b->button != nullptr;
  auto* hut = village ? village->FindObjectOfType<InGameUI::UINewHutBuildButton>(true) : nullptr;
  if (!game.ok() || !actions || menuButtons != 24 || !hut) {
    state.SkipWithError("the village or its build menu did not load");
    fs::remove_all(folder, ec);
    return;
  }
  auto open = [&] {
    actions->OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::Shop);
    game.Frame();
  };
  auto close = [&] {
    actions->OnPanelCloseButtonClick.Invoke(InVillage::UIPanelEnum::Shop);
    game.Frame();
  };
  open();
  close();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    open();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!hut->gameObject()->activeInHierarchy()) {
      state.SkipWithError("the Shop did not open");
      break;
    }
    close();
  }
  state.counters["kind_buttons"] = static_cast<double>(menuButtons);
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_BuildMenuOpen)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The village of the training figures: the starter village plus 3 barracks,
// 4 army camps of 20 and a laboratory, with one queue of 60 Barbarians (20
// per barracks) saved and its count-down running, and 20 housed, so the camps
// and the queue together are full.
void MakeTrainingVillage(const fs::path& mapFile) {
  engine::Json map = engine::Json::parse(engine::FileSystem::ReadAllText(mapFile));
  int uniqueId = 3000;
  for (int i = 0; i < 3; ++i) map["content"].push_back(Record("Barracks", 30, ++uniqueId, 56, 20 + 6 * i, 1));
  for (int i = 0; i < 4; ++i) map["content"].push_back(Record("ArmyCamp", 31, ++uniqueId, 20 + 7 * i, 57, 1));
  map["content"].push_back(Record("Laboratory", 32, ++uniqueId, 56, 40, 1));
  engine::Json queue = engine::Json::array();
  for (int i = 0; i < 60; ++i) queue.push_back({{"havingSoldierUniqueID", 0}});
  map["armyContent"] = {{"soldiersContent", queue},
                        {"spellsContent", engine::Json::array()},
                        {"darkSpellsContent", engine::Json::array()},
                        {"barackArmyDateTime", ""}};
  engine::FileSystem::WriteAllTextAtomically(mapFile, map.dump());
}

struct TrainingVillage {
  InGameUI::UIBarracksPanelManager* panel = nullptr;
  InGameUI::UIBarracksPanelSoldierCreator* queue = nullptr;
  InVillage::VillageArmyCampProvider* camps = nullptr;
  InVillage::UIArmyActionManager* army = nullptr;
  bool ok() const { return panel && queue && camps && army && queue->CreateData().size() == 60; }
};

TrainingVillage FindTraining(Game& game) {
  TrainingVillage t;
  engine::Scene* village = game.Village();
  if (!village) return t;
  t.panel = village->FindObjectOfType<InGameUI::UIBarracksPanelManager>(true);
  t.queue = village->FindObjectOfType<InGameUI::UIBarracksPanelSoldierCreator>(true);
  t.camps = village->container()->TryResolve<InVillage::VillageArmyCampProvider>();
  t.army = village->container()->TryResolve<InVillage::UIArmyActionManager>();
  if (t.camps && t.camps->GetTotalCapacity() == 80) {
    InVillage::Buildings::VillageArmyCamp* camp = nullptr;
    for (int i = 0; i < 20; ++i) t.camps->GetSuitableCamp(1, camp);
  }
  return t;
}

// A village frame while the queue trains, over one unit's 20 s (1,200
// frames), timed from the first unit's end, so the walk of the unit just
// trained is in it.
void BM_VillageFrameTraining(benchmark::State& state) {
  const fs::path folder = bench::FreshFolder("training");
  std::error_code ec;
  { Game first(folder, true); }
  MakeTrainingVillage(folder / "BuildingMapData.json");
  {
    Game game(folder, false);
    TrainingVillage t = FindTraining(game);
    if (!game.ok() || !t.ok()) {
      state.SkipWithError("the training village did not load");
    } else {
      int finished = 0;
      engine::Subscription done = t.army->OnSoldierCreateDone.Add([&](const auto&) { ++finished; });
      for (int i = 0; i < 60 * 30 && finished == 0; ++i) game.Frame();
      const int before = finished;
      for (auto _ : state) game.Frame();
      state.counters["trained"] = static_cast<double>(finished - before);
      state.counters["queued"] = static_cast<double>(t.queue->CreateData().size());
      state.counters["camps_full"] = t.queue->CapacityIsFull() ? 1 : 0;
      state.counters["walkers"] =
          static_cast<double>(game.Village()->FindObjectsOfType<InGameUI::UITrainedSoldierWalk>().size());
    }
  }
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_VillageFrameTraining)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// Opening the barracks panel with that queue of 60, and the frame after it;
// closed by another panel between the openings.
void BM_BarracksPanelOpen(benchmark::State& state) {
  const fs::path folder = bench::FreshFolder("barracks");
  std::error_code ec;
  { Game first(folder, true); }
  MakeTrainingVillage(folder / "BuildingMapData.json");
  {
    Game game(folder, false);
    TrainingVillage t = FindTraining(game);
    auto* actions =
        game.Village() ? game.Village()->container()->TryResolve<InVillage::UIButtonActionManager>() : nullptr;
    if (!game.ok() || !t.ok() || !actions) {
      state.SkipWithError("the training village did not load");
    } else {
      auto close = [&] {
        actions->OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::Shop);
        actions->OnPanelCloseButtonClick.Invoke(InVillage::UIPanelEnum::Shop);
        game.Frame();
      };
      t.panel->OpenPanel();
      game.Frame();
      close();
      for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        t.panel->OpenPanel();
        game.Frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!t.panel->IsOpen()) {
          state.SkipWithError("the barracks panel did not open");
          break;
        }
        close();
      }
      state.counters["queued"] = static_cast<double>(t.queue->CreateData().size());
    }
  }
  fs::remove_all(folder, ec);
}
// 300 openings of two frames: 10 s, so the queue stays near its 60.
BENCHMARK(BM_BarracksPanelOpen)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

// The village at the onboarding's step 2 (the barracks being placed, the
// spotlight on its accept button, the guide's arrow following it), timed
// frame by frame with the onboarding's canvas shown and hidden: the median
// of 300 frames each, and what the overlay and the pointer add.
void BM_OnboardingOverlayFrame(benchmark::State& state) {
  const fs::path folder = bench::FreshFolder("onboarding");
  std::error_code ec;
  { Game first(folder, true); }
  Game game(folder, false);
  engine::Scene* village = game.Village();
  auto* actions = village ? village->container()->TryResolve<InVillage::UIButtonActionManager>() : nullptr;
  InGameUI::UINewBuildButtonManager* barracks = nullptr;
  if (village)
    for (auto* b : village->FindObjectsOfType<InGameUI::UINewBuildButtonManager>(true))
      if (b->TypeData() && b->TypeData()->id == 30) barracks = b;
  engine::GameObject* onboarding = nullptr;
  if (village)
    for (engine::GameObject* root : village->GetRootGameObjects())
      if (root->name() == "OnboardingCanvas") onboarding = root;
  if (!game.ok() || !actions || !barracks || !barracks->button || !onboarding) {
    state.SkipWithError("the village or its onboarding did not load");
    fs::remove_all(folder, ec);
    return;
  }
  // The player's clicks: the welcome's tap, then through the spotlight's
  // holes the Shop and the barracks card.
  auto click = [&](engine::Transform* t) {
    const engine::Rect r = static_cast<engine::ui::RectTransform*>(t)->ScreenRect();
    engine::InputFeed::MouseMove({r.x + r.width / 2, r.y + r.height / 2});
    engine::InputFeed::MouseButton(0, true);
    game.Frame();
    engine::InputFeed::MouseButton(0, false);
    for (int i = 0; i < 5; ++i) game.Frame();
  };
  auto* shopHole = Global::Tutorial::TutorialOverlay::Instance();
  if (shopHole && shopHole->target())
    for (int i = 0; i < 2; ++i) click(shopHole->target());  // the storyteller takes the first
  click(barracks->button->transform());
  for (int i = 0; i < 30; ++i) game.Frame();
  auto* provider = engine::Resources::Load<Global::Tutorial::TutorialDataProvider>(
      Global::Data::DataPaths::TutorialDataProviderPath);
  auto* overlay = Global::Tutorial::TutorialOverlay::Instance();
  if (!provider || provider->TutorialData().activeStateIndex != 2 || !overlay || !overlay->isShown()) {
    state.SkipWithError("the onboarding did not reach the barracks' placement");
    fs::remove_all(folder, ec);
    return;
  }
  constexpr int kFrames = 300;
  auto median = [&](bool shown) {
    onboarding->SetActive(shown);
    for (int i = 0; i < 10; ++i) game.Frame();
    std::vector<double> us;
    for (int i = 0; i < kFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      game.Frame();
      us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(us.begin(), us.begin() + kFrames / 2, us.end());
    return us[kFrames / 2];
  };
  double on = 0, off = 0;
  for (auto _ : state) {
    on = median(true);
    off = median(false);
    state.SetIterationTime((on - off) * 1e-6 > 0 ? (on - off) * 1e-6 : 1e-9);
  }
  state.counters["frame_on_us"] = on;
  state.counters["frame_off_us"] = off;
  state.counters["added_us"] = on - off;
  std::printf(
      "onboarding overlay and pointer at step 2: %.2f us a frame (median of %d frames: %.2f on, %.2f off); "
      "target <= 10 us: %s\n",
      on - off, kFrames, on, off, on - off <= 10 ? "met" : "MISSED");
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_OnboardingOverlayFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
