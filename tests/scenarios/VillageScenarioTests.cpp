// The village as a player meets it, the whole game headless on a fresh data
// folder: the starter village stands on the grid, a collector is emptied after
// an hour away, an obstacle is cleared, and a restart from the same folder
// finds the same balances and the obstacle gone. Then a trip to the battle
// and back, which rebuilds the village on a fresh grid and fresh hubs.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/DateTime.h"
#include "game/common/CurrencyType.h"
#include "game/core/particles/DefaultParticleItem.h"
#include "game/core/particles/ParticleSystemManager.h"
#include "game/startup/SceneLoader.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/startup/SceneLoader.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/BaseBuildingUpgrade.h"
#include "game/village/economy/VillageCollectorBase.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/map/GameGrid.h"
#include "tests/game/village/VillageScene.h"

namespace {

using Global::Data::CurrencyType;

constexpr int kGoldCollector = 2;
constexpr int kLittleTree = 70;

class VillageScenarioTest : public VillageSceneFixture {
 protected:
  int Balance(CurrencyType type) {
    return Service<Global::Data::GameDataContainer>()->currencyDataProvider->CurrencyData().GetCurrencyAmount(type);
  }
  Global::Data::BuildingDynamicDataProvider& Map() {
    return *Service<Global::Data::GameDataContainer>()->userBuildingDynamicDataProvider;
  }
  // Every record but the traps has its building, and its footprint is marked.
  void ExpectSavedVillageStands() {
    auto& grid = In<InVillage::Map::GameGrid>();
    std::set<int> built;
    for (VillageBuilding* b : Buildings()) built.insert(b->SharedData()->DynamicData->commonContent.uniqueId);
    for (const auto& record : *Map().BuildingMapData().content) {
      const int id = record->commonContent.buildingId;
      if (id / 10 == 2) continue;  // traps are not built
      EXPECT_TRUE(built.count(record->commonContent.uniqueId)) << id;
      EXPECT_FALSE(grid.GetMapNode(record->commonContent.GetMidPoint()).IsBuildable()) << id;
    }
  }
  std::vector<std::string> Errors() { return console.Messages(engine::LogType::Error); }
};

TEST_F(VillageScenarioTest, AFirstVillageIsBuiltCollectedClearedAndComesBackTheSameAfterARestart) {
  StartVillage();
  ExpectSavedVillageStands();
  EXPECT_GE(Buildings().size(), 17u);
  EXPECT_TRUE(Errors().empty()) << Errors().front();

  // An hour away: the mines fill while the game is closed.
  ASSERT_TRUE(Quit());
  clock.ShiftWall(3600);
  RestartVillage();
  VillageBuilding* mine = Building(kGoldCollector);
  auto* collector = mine->GetComponent<InVillage::Buildings::VillageCollectorBase>();
  const int held = collector->CollectedAmount();
  ASSERT_GE(held, collector->Capacity() / 10);
  ASSERT_TRUE(In<InVillage::VillageCurrencyManager>().TryPurchase(held, CurrencyType::Gold));
  const int gold = Balance(CurrencyType::Gold);
  Tap(CellOf(mine));
  EXPECT_EQ(Balance(CurrencyType::Gold), gold + held);
  EXPECT_EQ(collector->CollectedAmount(), 0);

  // Clear the little tree with the action bar.
  VillageBuilding* tree = Building(kLittleTree);
  const int treeId = tree->SharedData()->DynamicData->commonContent.uniqueId;
  Tap(CellOf(tree));
  Village()->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true)->RemoveButtonOnClick();
  ASSERT_TRUE(tree->SharedData()->IsRemoving);
  Seconds(11);
  EXPECT_EQ(Building(kLittleTree), nullptr);

  const int goldAfter = Balance(CurrencyType::Gold);
  const int elixirAfter = Balance(CurrencyType::Elixir);
  RestartVillage();
  EXPECT_EQ(Balance(CurrencyType::Gold), goldAfter);
  EXPECT_EQ(Balance(CurrencyType::Elixir), elixirAfter);
  EXPECT_EQ(Building(kLittleTree), nullptr);
  for (const auto& record : *Map().BuildingMapData().content) EXPECT_NE(record->commonContent.uniqueId, treeId);
  ExpectSavedVillageStands();
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(VillageScenarioTest, ATripToTheBattleAndBackRebuildsTheVillageOnAFreshGridAndFreshHubs) {
  StartVillage();
  const Cell spare{60, 60};
  In<InVillage::Map::GameGrid>().BuildProcess(spare, *Building(50)->buildingTypeData);
  int oldListenerCalls = 0;
  listeners.push_back(In<InVillage::MapInputAction>().OnSelectNode.Add([&](Cell) { ++oldListenerCalls; }));
  const size_t baseline = In<InVillage::MapInputAction>().OnSelectNode.size() - 1;
  const size_t buildings = Buildings().size();

  auto* loader = Service<Core::SceneLoader>();
  loader->LoadWarZoneScene();
  ASSERT_TRUE(StepUntil([&] { return Loads(Scenes::SceneNames::WarZone) == 1; }));
  EXPECT_EQ(Village(), nullptr);
  // The battle's hits and blasts have their particle system too.
  auto* particles = engine::SceneManager::GetSceneByName(Scenes::SceneNames::WarZone)
                        ->FindObjectOfType<EcsParticleSystem::ParticleSystemManager>();
  ASSERT_NE(particles, nullptr);
  EXPECT_NE(particles->ParticleFactory, nullptr);
  auto back = loader->LoadInVillageScene(false);
  ASSERT_TRUE(StepUntil([&] { return back.IsCompleted(); }));
  Frames(150);
  ASSERT_NE(Village(), nullptr);

  EXPECT_TRUE(In<InVillage::Map::GameGrid>().GetMapNode(spare).IsBuildable());
  ExpectSavedVillageStands();
  EXPECT_EQ(Buildings().size(), buildings);
  EXPECT_EQ(In<InVillage::MapInputAction>().OnSelectNode.size(), baseline);
  Tap({12, 55});
  EXPECT_EQ(oldListenerCalls, 0);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The mine's effect plays where it stands once it is emptied.
TEST_F(VillageScenarioTest, ACollectPlaysItsEffectAtTheCollector) {
  StartVillage();
  ASSERT_TRUE(Quit());
  clock.ShiftWall(3600);
  RestartVillage();
  VillageBuilding* mine = Building(kGoldCollector);
  const engine::Vector3 at = mine->transform()->position();
  auto playingAtMine = [&] {
    int n = 0;
    for (auto* item : Village()->FindObjectsOfType<EcsParticleSystem::DefaultParticleItem>())
      if (item->gameObject()->name() == "GoldCollect" && (item->transform()->position() - at).magnitude() < 1.5f) ++n;
    return n;
  };
  ASSERT_EQ(playingAtMine(), 0);

  Tap(CellOf(mine));
  ASSERT_EQ(mine->GetComponent<InVillage::Buildings::VillageCollectorBase>()->CollectedAmount(), 0);
  Frames(2);
  EXPECT_EQ(playingAtMine(), 1);
  // It goes back to its pool after its life time.
  Seconds(2);
  EXPECT_EQ(playingAtMine(), 0);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The gold mine's upgrade survives a restart with its builder and price, and
// its end brings the next level's production and capacity.
TEST_F(VillageScenarioTest, AnUpgradeRunsOnAcrossARestartAndItsEndBringsTheNextLevel) {
  StartVillage();
  auto mineAt = [&](Cell cell) -> VillageBuilding* {
    for (VillageBuilding* b : Buildings())
      if (b->buildingTypeData->id == kGoldCollector && CellOf(b) == cell) return b;
    return nullptr;
  };
  const Cell cell{28, 38};
  VillageBuilding* mine = mineAt(cell);
  ASSERT_NE(mine, nullptr);
  auto* collector = mine->GetComponent<InVillage::Buildings::VillageCollectorBase>();
  EXPECT_EQ(collector->ProductionRate(), 200);
  ASSERT_EQ(Balance(CurrencyType::Elixir), 500);
  // On a whole second, as the saved date is.
  clock.Advance(1.0 - std::fmod(static_cast<double>(clock.WallUtcMicros()) / 1e6, 1.0));

  // The template's scaffolding poles, made when they first show.
  auto poles = [&](VillageBuilding* b) {
    for (size_t i = 0; i < b->transform()->childCount(); ++i) {
      engine::GameObject* child = b->transform()->GetChild(i)->gameObject();
      if (child->name() == "Scaffolding") return child->activeSelf();
    }
    return false;
  };
  EXPECT_FALSE(poles(mine));
  mine->SharedData()->BuildingUpgrade->OnUpgradeStart();
  ASSERT_TRUE(mine->SharedData()->BuildingUpgrade->IsInUpgradeProcess);
  EXPECT_EQ(mine->SharedData()->BuildingUpgrade->UpgradeTime, 48);
  EXPECT_TRUE(poles(mine));
  EXPECT_EQ(Balance(CurrencyType::Elixir), 0);
  Seconds(20);
  const double quitAt = clock.RealSeconds();

  RestartVillage();
  mine = mineAt(cell);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(Balance(CurrencyType::Elixir), 0);
  ASSERT_TRUE(mine->SharedData()->BuildingUpgrade->IsInUpgradeProcess);
  // 28 s were left at the quit; the restart took its own seconds.
  const int restart = static_cast<int>(std::ceil(clock.RealSeconds() - quitAt));
  int left = 0;
  ASSERT_TRUE(mine->SharedData()->IsInUpgradeProcess(left));
  EXPECT_EQ(left, 28 - restart);
  auto& builders = In<InVillage::VillageWorkerSystemManager>();
  EXPECT_EQ(builders.WorkingWorkerAmount(), 1);
  EXPECT_TRUE(builders.CanAvailableAWorker());
  const int mineId = mine->SharedData()->DynamicData->commonContent.uniqueId;
  int atMine = 0;
  for (const auto& hut : builders.HutWorkerList())
    if (hut->isWorking && hut->WorkingUniqueId() == mineId) ++atMine;
  EXPECT_EQ(atMine, 1);

  // As a gem finish does.
  mine->SharedData()->BuildingUpgrade->UpgradeEnd();
  collector = mine->GetComponent<InVillage::Buildings::VillageCollectorBase>();
  EXPECT_EQ(mine->SharedData()->DynamicData->commonContent.level, 2);
  EXPECT_FALSE(poles(mine));
  EXPECT_EQ(collector->ProductionRate(), 400);
  EXPECT_EQ(collector->Capacity(), 1000);
  EXPECT_EQ(builders.WorkingWorkerAmount(), 0);

  // 90 minutes after its last collect date it holds 600.
  const std::string lastCollect = mine->SharedData()->DynamicData->resourcesContent->lastCollectDate;
  const auto since = engine::DateTime::Now() - *engine::DateTime::TryParseInvariant(lastCollect);
  ASSERT_TRUE(Quit());
  clock.ShiftWall(90 * 60 - since.TotalSeconds());
  RestartVillage();
  mine = mineAt(cell);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->SharedData()->DynamicData->commonContent.level, 2);
  EXPECT_EQ(mine->GetComponent<InVillage::Buildings::VillageCollectorBase>()->CollectedAmount(), 600);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
