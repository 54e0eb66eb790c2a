// The battle, the whole game in-process headless on a hand-stepped clock at
// 1/60 s:
// - one frame of 100 soldiers a side fighting (50 Barbarians and 50 Archers
//   each, level 1), made through the soldier spawner at both spawn points,
//   both halls given hit points enough to stand through it, the battle's
//   whole interface in the scene (the opponent's profile and flag, the
//   panels, the raid loot, stars and finish record): the median of 300
//   frames once every soldier has a target;
// - a seeded battle from its load to its finish at full speed, every charged
//   deploy button pressed as it charges: battles per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "game/battle/charges/UserWarZoneResourceProduction.h"
#include "game/battle/charges/WarZoneEnemyController.h"
#include "game/battle/deploy/SoldierSpawnAreaController.h"
#include "game/battle/flow/WarManagement.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/halls/WarZoneBuilding.h"
#include "game/battle/panels/UIVillageProfileController.h"
#include "game/battle/record/WarFinishDataController.h"
#include "game/battle/soldier/WarZoneSoldier.h"
#include "game/battle/soldier/WarZoneSoldierSharedData.h"
#include "game/battle/soldier/WarZoneSoldierState.h"
#include "game/battle/spawn/WarZoneSoldierSpawner.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/SceneTransitionManager.h"
#include "tests/support/SaveEdits.h"

namespace {

namespace fs = std::filesystem;
using Global::Data::BarracksSoldier;

constexpr int kPerKindPerSide = 50;
constexpr int kTimedFrames = 300;
constexpr int kHallHealth = 1000000000;

engine::Scene* War() { return engine::SceneManager::GetSceneByName(Scenes::SceneNames::WarZone); }

// A level-3 barracks and a deck of Barbarian, Archer and Giant in the save.
void ArmTheSave(const fs::path& folder) {
  const fs::path mapFile = folder / "BuildingMapData.json";
  engine::Json map = engine::Json::parse(engine::FileSystem::ReadAllText(mapFile));
  test::AddBarracks(map, 3);
  engine::FileSystem::WriteAllTextAtomically(mapFile, map.dump());
  const fs::path deckFile = folder / "SoldierDeckData.json";
  engine::Json deck = engine::Json::parse(engine::FileSystem::ReadAllText(deckFile));
  deck["soldiers"] = {0, 1, 2};
  engine::FileSystem::WriteAllTextAtomically(deckFile, deck.dump());
}

// Loads the battle as the battle button does and steps until it stands with
// the versus panel gone; null when it does not.
engine::Scene* OpenBattle(bench::Game& game) {
  engine::di::Container* c = game.Village()->container();
  c->Resolve<Core::SceneTransitionManager>()->LoadWarZoneType = Core::LoadWarZoneType::War;
  c->Resolve<Core::SceneLoader>()->LoadWarZoneScene();
  auto* versus = c->Resolve<WarZone::VSPanelManager>();
  for (int i = 0; i < 1200 && !(War() && !versus->IsShown()); ++i) game.Frame();
  return War() && !versus->IsShown() ? War() : nullptr;
}

struct Census {
  size_t soldiers = 0;
  size_t withTarget = 0;
  size_t attacking = 0;
};

Census Count(engine::Scene* war) {
  Census c;
  for (auto* s : war->FindObjectsOfType<WarZone::WarZoneSoldier>()) {
    ++c.soldiers;
    const WarZone::WarZoneSoldierSharedData* shared = s->SharedData();
    c.withTarget += shared && shared->Target();
    c.attacking +=
        shared && shared->soldierState && shared->soldierState->CurrentState() == WarZone::SoldierState::Attack;
  }
  return c;
}

void BM_BattleFrame100v100(benchmark::State& state) {
  const fs::path folder = bench::FreshFolder("battle");
  { bench::Game first(folder, true); }
  ArmTheSave(folder);
  {
    bench::Game game(folder, false);
    engine::Scene* war = game.ok() ? OpenBattle(game) : nullptr;
    auto* spawner = war ? war->FindObjectOfType<WarZone::WarZoneSoldierSpawner>() : nullptr;
    if (!spawner) {
      state.SkipWithError("the battle did not open");
    } else if (!war->FindObjectOfType<WarZone::UIVillageProfileController>() ||
               !war->FindObjectOfType<WarZone::WarFinishDataController>()) {
      state.SkipWithError("the battle's interface is not in the scene");
    } else {
      // The opponent's own charges would add soldiers while the frames are timed.
      for (auto* enemy : war->FindObjectsOfType<WarZone::WarZoneEnemyController>()) enemy->setEnabled(false);
      for (auto* hall : war->FindObjectsOfType<WarZone::WarZoneBuilding>()) hall->ReInitialize(1, kHallHealth);
      for (BarracksSoldier kind : {BarracksSoldier::Barbarian, BarracksSoldier::Archer}) {
        for (int i = 0; i < kPerKindPerSide; ++i) spawner->OnClickSoldierButtonHandler(kind);
        WarZone::FakeDataSoldier enemy;
        enemy.type = kind;
        enemy.level = 1;
        enemy.spawnCount = kPerKindPerSide;
        spawner->OnSpawnEnemySoldierHandler(enemy);
      }
      // Timed once every soldier has a target and a quarter of them attack
      // (each side walks to what was nearest when it came: mostly the other
      // side's hall, whose hit points outlast the frames).
      Census c = Count(war);
      for (int i = 0; i < 60 * 60 && (c.withTarget < c.soldiers || c.attacking < c.soldiers / 4); ++i) {
        game.Frame();
        c = Count(war);
      }
      state.counters["soldiers"] = static_cast<double>(c.soldiers);
      state.counters["attacking"] = static_cast<double>(c.attacking);
      for (auto _ : state) {
        std::vector<double> frames;
        frames.reserve(kTimedFrames);
        for (int i = 0; i < kTimedFrames; ++i) {
          const auto t0 = std::chrono::steady_clock::now();
          game.Frame();
          frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        std::nth_element(frames.begin(), frames.begin() + kTimedFrames / 2, frames.end());
        state.SetIterationTime(frames[kTimedFrames / 2]);
      }
      state.counters["standing_after"] = static_cast<double>(Count(war).soldiers);
    }
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_BattleFrame100v100)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// Presses the first deploy button that holds a charge; whether one did.
bool PressACharged(engine::Scene* war) {
  for (auto* area : war->FindObjectsOfType<WarZone::SoldierSpawnAreaController>())
    if (area->Production() && area->Production()->ProduceAmount() > 0) {
      area->HandleOnButtonClicked();
      return true;
    }
  return false;
}

void BM_BattlesPerSecond(benchmark::State& state) {
  const fs::path folder = bench::FreshFolder("battles");
  { bench::Game first(folder, true); }
  ArmTheSave(folder);
  {
    bench::Game game(folder, false);
    int battles = 0, victories = 0;
    double seconds = 0, gameSeconds = 0;
    for (auto _ : state) {
      if (!game.ok()) {
        state.SkipWithError("the village did not load");
        break;
      }
      engine::Random::InitState(static_cast<uint64_t>(battles) + 1);
      const auto t0 = std::chrono::steady_clock::now();
      engine::Scene* war = OpenBattle(game);
      WarZone::WarZoneFinishController* finish =
          war ? war->container()->TryResolve<WarZone::WarZoneFinishController>() : nullptr;
      if (!finish) {
        state.SkipWithError("the battle did not open");
        break;
      }
      int frames = 0;
      for (; frames < 60 * 600 && finish->GameState() == WarZone::WarGameState::NONE; ++frames) {
        PressACharged(war);
        game.Frame();
      }
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      state.SetIterationTime(took);
      seconds += took;
      gameSeconds += frames / 60.0;
      ++battles;
      victories += finish->GameState() == WarZone::WarGameState::Victory;
      // Back to the village, untimed, for the next one.
      war->FindObjectOfType<WarZone::WarManagement>()->BackToVillage();
      for (int i = 0; i < 1200 && !(game.Village() && !War()); ++i) game.Frame();
      for (int i = 0; i < 60; ++i) game.Frame();
    }
    if (battles > 0) {
      state.counters["battles_per_second"] = battles / seconds;
      state.counters["game_seconds_per_battle"] = gameSeconds / battles;
      state.counters["victories"] = victories;
    }
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_BattlesPerSecond)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
