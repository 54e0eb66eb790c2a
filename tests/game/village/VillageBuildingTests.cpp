/*
 * Checks how a building receives its record and static data, passes them to its parts, and answers
 * questions about its level and running times. MakeBuilding wires a building with one part on
 * itself and one on a child; initialising it as a new build or as a load makes those parts write
 * to a shared log, whose order the tests compare. The shared data tests go through the same load,
 * then query the resulting object. Its time checks work from the dates in the live record, so
 * tests edit that record between questions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/IVillageHutRegistry.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/hubs/MapInputAction.h"
#include "tests/game/village/RecordingPart.h"
#include "tests/game/village/VillageFixture.h"

using Global::Data::BuildingContentDynamicData;
using Global::Data::BuildingContentPtr;
using InVillage::Buildings::BuildingSharedData;
using InVillage::Buildings::VillageBuilding;

namespace {

// Stands in for the builder manager and keeps the huts in the order they register, so tests can
// tell when a hut is announced as well as whether it is.
struct FakeHuts : InVillage::Buildings::IVillageHutRegistry {
  void AssignHut(VillageBuilding* hut) override { huts.push_back(hut); }
  std::vector<VillageBuilding*> huts;
};

class VillageBuildingTest : public VillageFixture {
 protected:
  // A building of kind `id` with parts "root" on itself and "child" below it.
  VillageBuilding* MakeBuilding(int id) {
    auto* go = engine::GameObject::Create("Building");
    // The object stays inactive until its type, parts and hubs are in place, so activation finds
    // it fully wired.
    go->SetActive(false);
    auto* building = go->AddComponent<VillageBuilding>();
    building->buildingTypeData = &Types().GetTypeData(id);
    auto* rootPart = go->AddComponent<RecordingPart>();
    rootPart->log = &log;
    rootPart->tag = "root";
    // This part sits on a separate object, so it appears in the log only if the building looks for
    // parts below itself too.
    auto* child = engine::GameObject::Create("Child", go->transform());
    auto* childPart = child->AddComponent<RecordingPart>();
    childPart->log = &log;
    childPart->tag = "child";
    building->Construct(&hub, &huts);
    go->SetActive(true);
    return building;
  }
  static BuildingContentPtr Record(int id, int level, int x = 10, int z = 12) {
    auto r = std::make_shared<BuildingContentDynamicData>();
    r->commonContent.buildingId = id;
    r->commonContent.level = level;
    r->commonContent.positionX = x;
    r->commonContent.positionZ = z;
    // Any value but 0 would do: a first build leaves the id at 0, so a loaded record can be told
    // apart from a new one.
    r->commonContent.uniqueId = 9;
    return r;
  }

  std::vector<std::string> log;
  InVillage::MapInputAction hub;
  FakeHuts huts;
};

TEST_F(VillageBuildingTest, FirstBuildHandsOutTheSharedDataThenBuildsEveryPart) {
  auto* b = MakeBuilding(2);  // gold collector
  b->InitializeForFirstBuild({7, 8}, nullptr, Tables().staticData, 0);
  // A first build makes two passes: all parts get the shared data before any of them builds, so a
  // part may rely on the others having it.
  EXPECT_EQ(log, (std::vector<std::string>{"root:shared", "child:shared", "root:build(7,8)", "child:build(7,8)"}));
  const BuildingSharedData* shared = b->SharedData();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->VillageBuilding, b);
  EXPECT_EQ(shared->DynamicData->commonContent.level, 1);
  EXPECT_EQ(shared->DynamicData->commonContent.buildingId, 2);
  EXPECT_EQ(shared->DynamicData->commonContent.uniqueId, 0);
  EXPECT_TRUE(shared->DynamicData->commonContent.buildDate.empty());
  EXPECT_EQ(shared->CommonContentStaticData.costStaticData.size(),
            Tables()
                .staticData.resourcesBuildingStaticData.resourcesData[2]
                .resourcesLevelData[0]
                .buildingCommonContentStaticData.costStaticData.size());

  log.clear();
  b->OnCompleteBuild();
  EXPECT_EQ(log, (std::vector<std::string>{"root:complete", "child:complete"}));
  // Only huts register, so completing a gold collector leaves the registry empty.
  EXPECT_TRUE(huts.huts.empty());
}

TEST_F(VillageBuildingTest, LoadPassesEachPartItsDataAndTheSavedCell) {
  auto* b = MakeBuilding(50);
  auto record = Record(50, 2, 33, 31);
  // The cell isn't passed separately; the parts get 33,31 from the record. The same record also
  // serves as the town hall's.
  b->InitializeForLoadVillage(record, record, Tables().staticData, 2);
  // Unlike a first build, a load finishes one part before it turns to the next: when the root
  // loads, the child has no shared data yet.
  EXPECT_EQ(log, (std::vector<std::string>{"root:shared", "root:load(33,31)", "child:shared", "child:load(33,31)"}));
  EXPECT_EQ(b->SharedData()->DynamicData, record) << "the record is shared with the map, not copied";
  EXPECT_EQ(b->SharedData()->TownHallDynamicData, record);
}

TEST_F(VillageBuildingTest, HutsRegisterWithTheBuilderManagerAndTakeTheirRow) {
  const auto& rows = Tables().staticData.uniquesBuildingStaticData.hutBuildingStaticData.levelData;
  ASSERT_GE(rows.size(), 3u);
  auto* loaded = MakeBuilding(90);
  // The last argument is a count of huts, and the row is that count minus one: 3 selects rows[2]
  // here, and 2 selects rows[1] for the bought hut below.
  loaded->InitializeForLoadVillage(Record(90, 1), nullptr, Tables().staticData, 3);
  ASSERT_TRUE(loaded->SharedData()->HutStaticData.has_value());
  EXPECT_EQ(loaded->SharedData()->HutStaticData->price, rows[2].price);
  EXPECT_EQ(huts.huts, (std::vector<VillageBuilding*>{loaded}));

  auto* bought = MakeBuilding(90);
  bought->InitializeForFirstBuild({5, 5}, nullptr, Tables().staticData, 2);
  EXPECT_EQ(bought->SharedData()->HutStaticData->price, rows[1].price) << "a new hut takes the row of the huts built";
  EXPECT_EQ(bought->SharedData()->GetBuildTime(), rows[1].buildTime.TotalSeconds());
  EXPECT_EQ(huts.huts.size(), 1u) << "registers only once its placement is confirmed";
  bought->OnCompleteBuild();
  EXPECT_EQ(huts.huts.size(), 2u);

  auto* tooMany = MakeBuilding(90);
  // One hut more than there are rows points just past the table. The row then stays empty and the
  // build time is 0, with no read out of range.
  tooMany->InitializeForLoadVillage(Record(90, 1), nullptr, Tables().staticData, static_cast<int>(rows.size()) + 1);
  EXPECT_FALSE(tooMany->SharedData()->HutStaticData.has_value());
  EXPECT_EQ(tooMany->SharedData()->GetBuildTime(), 0);
}

TEST_F(VillageBuildingTest, TypeDataIsSetOnlyOnTemplatesWithout) {
  auto* b = MakeBuilding(2);
  const auto* own = b->buildingTypeData;
  b->SetTypeData(&Types().GetTypeData(50));
  // The first call must not replace a type that is already set; after the pointer is cleared, the
  // second call fills it.
  EXPECT_EQ(b->buildingTypeData, own);
  b->buildingTypeData = nullptr;
  b->SetTypeData(&Types().GetTypeData(70));
  EXPECT_EQ(b->buildingTypeData->id, 70);
}

TEST_F(VillageBuildingTest, CancelOfANewBuildAnnouncesThenDestroys) {
  auto* b = MakeBuilding(2);
  b->InitializeForFirstBuild({7, 8}, nullptr, Tables().staticData, 0);
  int cancels = 0;
  listeners.push_back(hub.OnCancelBuildingBuild.Add([&] { ++cancels; }));
  // A weak reference watches the building without keeping it alive.
  engine::WeakRef<VillageBuilding> alive(b);
  b->CancelBuildForNewBuild();
  EXPECT_EQ(cancels, 1);
  // The destruction takes effect with the frame, so the check needs a step first.
  app.Step();
  EXPECT_FALSE(alive.alive());
}

TEST_F(VillageBuildingTest, MidPointTruncatesThePosition) {
  auto* b = MakeBuilding(2);
  b->transform()->setPosition({12.9f, 0, -3.7f});
  // Truncation goes toward zero, so -3.7 becomes -3, where rounding down would give -4. The second
  // number is the z position.
  EXPECT_EQ(b->GetMidPoint(), (engine::Vector2Int{12, -3}));
}

class SharedDataTest : public VillageBuildingTest {
 protected:
  // Loads a building with the given dates and returns its shared data, which shares the record; a
  // test can rewrite a date through DynamicData and ask again without another load.
  BuildingSharedData* Loaded(int id, int level, std::string buildDate = "", std::string upgradeDate = "") {
    auto record = Record(id, level);
    record->commonContent.buildDate = std::move(buildDate);
    record->commonContent.upgradeDate = std::move(upgradeDate);
    auto* b = MakeBuilding(id);
    b->InitializeForLoadVillage(record, record, Tables().staticData, 1);
    return b->SharedData();
  }
};

TEST_F(SharedDataTest, ConstructionRunsUntilTheBuildTimeHasPassed) {
  const int total = Tables()
                        .staticData.defenceBuildingStaticData.defenceBuildingData[0]
                        .defenceBuildingLevelData[0]
                        .buildingData.buildTime.TotalSeconds();
  // The first check puts the start 10 s back, so a build time of 10 s or less would already be
  // over.
  ASSERT_GT(total, 10);
  auto* shared = Loaded(10, 1, DateFromNow(-10));
  int left = -1;
  EXPECT_TRUE(shared->IsInBuildProcess(left));
  EXPECT_EQ(left, total - 10);
  EXPECT_TRUE(shared->IsInBuildProcess());

  // Exactly the whole build time has passed, and that boundary already counts as finished with 0
  // left.
  shared->DynamicData->commonContent.buildDate = DateFromNow(-total);
  EXPECT_FALSE(shared->IsInBuildProcess(left));
  EXPECT_EQ(left, 0);
  shared->DynamicData->commonContent.buildDate = "";
  EXPECT_FALSE(shared->IsInBuildProcess());
}

TEST_F(SharedDataTest, AnOverdueUpgradeCompletesWhenAsked) {
  const auto& cannon = Tables().staticData.defenceBuildingStaticData.defenceBuildingData[0].defenceBuildingLevelData;
  const int nextTime = cannon[1].buildingData.buildTime.TotalSeconds();
  // An upgrade lasts as long as the next level's build time, so level 1 is measured against
  // cannon[1]; this one ran out 5 s ago.
  auto* shared = Loaded(10, 1, "", DateFromNow(-nextTime - 5));
  int ends = 0;
  listeners.push_back(shared->EventData.OnBuildUpgradeEnd.Add([&] { ++ends; }));
  int left = -1;
  // The question changes state: it raises the level, clears the date, loads the new level's static
  // data and announces the end, all before answering false.
  EXPECT_FALSE(shared->IsInUpgradeProcess(left));
  EXPECT_EQ(shared->DynamicData->commonContent.level, 2);
  EXPECT_TRUE(shared->DynamicData->commonContent.upgradeDate.empty());
  EXPECT_EQ(shared->CommonContentStaticData.health, cannon[1].buildingData.health);
  EXPECT_EQ(ends, 1);

  shared->DynamicData->commonContent.upgradeDate = DateFromNow(-5);
  // From level 2 the target is level 3, so the time now comes from cannon[2].
  const int levelThreeTime = cannon[2].buildingData.buildTime.TotalSeconds();
  EXPECT_TRUE(shared->IsInUpgradeProcess(left));
  EXPECT_EQ(left, levelThreeTime - 5);
  shared->UpgradeCancel();
  EXPECT_FALSE(shared->IsInUpgradeProcess(left));
  EXPECT_EQ(shared->DynamicData->commonContent.level, 2);
}

TEST_F(SharedDataTest, LevelDataByCategory) {
  const auto& walls = Tables().staticData.wallBuildingStaticData.wallBuildingLevelContent;
  ASSERT_GE(walls.size(), 4u);
  auto* wall = Loaded(40, 3);
  // Level 3 is row 2 and the next level row 3, hence the check for at least four rows.
  EXPECT_EQ(wall->CommonContentStaticData.health, walls[2].commonContent.health);
  EXPECT_EQ(wall->GetNextLevelCommonStaticData().health, walls[3].commonContent.health);

  auto* obstacle = Loaded(70, 1);
  EXPECT_TRUE(obstacle->CommonContentStaticData.costStaticData.empty());
  EXPECT_EQ(obstacle->GetBuildTime(), 0);

  const auto& halls = Tables().staticData.hallBuildingStaticData.hallBuildingLevelContent;
  auto* last = Loaded(50, static_cast<int>(halls.size()));
  // Asking beyond the last level gives empty data, so callers can recognise the top level by its
  // missing costs.
  EXPECT_TRUE(last->GetNextLevelCommonStaticData().costStaticData.empty()) << "no level beyond the last";
}

TEST_F(SharedDataTest, TownHallRowsAreFoundByTheirLevelField) {
  auto* hall = Loaded(50, 1);
  auto& rows = Tables().staticData.hallBuildingStaticData.hallBuildingLevelContent;  // the tables it reads
  ASSERT_GE(rows.size(), 3u);
  // Level 1 now lies in rows[2] and level 3 in rows[0]. A lookup by level - 1 would return the
  // wrong row for both.
  std::swap(rows[0], rows[2]);  // levels 3, 2, 1
  EXPECT_EQ(hall->GetTownHallData(1).health, rows[2].commonContent.health);
  EXPECT_EQ(hall->GetTownHallData(3).health, rows[0].commonContent.health);
  EXPECT_TRUE(hall->GetTownHallData(99).costStaticData.empty());
}

TEST_F(SharedDataTest, OnlyTheFirstTapOnACollectorCanCollect) {
  auto* shared = Loaded(2, 1);
  EXPECT_FALSE(shared->TryCollect()) << "no collector link";
  // Subscribing creates the collector link even with a null argument; before it, there is nothing
  // to ask and the tap is refused.
  shared->SubscribeManufacturing(nullptr);
  shared->ManufacturingData->canCollectable = [] { return true; };
  EXPECT_TRUE(shared->TryCollect());
  EXPECT_FALSE(shared->TryCollect());

  // Subscribing again restores the allowance that the successful tap used up.
  shared->SubscribeManufacturing(nullptr);
  shared->ManufacturingData->canCollectable = [] { return false; };
  EXPECT_FALSE(shared->TryCollect()) << "too little held";
  shared->ManufacturingData->canCollectable = [] { return true; };
  // A refused tap spends the allowance as well, so the collector becoming ready afterwards doesn't
  // help.
  EXPECT_FALSE(shared->TryCollect()) << "the first tap used the allowance";
}

TEST_F(SharedDataTest, TableLookupsFindTheKindsEntry) {
  auto* shared = Loaded(2, 1);
  ASSERT_NE(shared->GetResourcesData(3), nullptr);
  EXPECT_EQ(shared->GetResourcesData(3)->buildingResourcesType, Global::Data::BuildingResources::GoldStorage);
  // A kind without an entry gives null, so callers must check the pointer before using it.
  EXPECT_EQ(shared->GetResourcesData(42), nullptr);
  ASSERT_NE(shared->GetArmyBuildingData(2), nullptr);
  EXPECT_EQ(shared->GetArmyBuildingData(2)->buildingArmyType, Global::Data::BuildingArmy::Laboratory);
}

}  // namespace
