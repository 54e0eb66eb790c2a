/*
 * Checks that the data factories join two sources: the dynamic records say which building or
 * soldier level exists, and the static tables give the values for it. Each fixture creates its
 * tables, records and factory in the asset database and wires them by pointer in SetUp, so a test
 * only asks the factory and compares numbers. Lookups that find no record or no table entry must
 * raise engine::LookupError. One further test loads the authored factories and checks that they
 * point at the same instances as the default data paths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/platform/Assets.h"
#include "game/data/DataPaths.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/dynamic/SoldierLevelDynamicData.h"
#include "game/data/factories/BuildingDataFactory.h"
#include "game/data/factories/SoldierDataFactory.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "tests/game/data/DataFixture.h"

using namespace Global::Data;
using engine::Vector2Int;

namespace {

// Sets health alone; the other fields keep their defaults.
BuildingCommonContentStaticData Health(int health) {
  BuildingCommonContentStaticData content;
  content.health = health;
  return content;
}

StandardDefenceBuildingSpecificContentStaticData War(int damagePerSecond, float range) {
  StandardDefenceBuildingSpecificContentStaticData war;
  war.damagePerSecond = damagePerSecond;
  war.attackRangeMax = range;
  return war;
}

// Small tables with distinct values and a map whose records stand at cell
// (x, z); the factory is asked at (x + 4, z + 4).
class BuildingFactoryTest : public DataFixture {
 protected:
  // The tables and the map must be filled and assigned to the factory before a test body runs,
  // since each read goes through both pointers.
  void SetUp() override {
    DataFixture::SetUp();
    auto& db = engine::AssetDatabase::Current();
    auto* tables = db.Create<BuildingStaticDataWriter>("tables");
    BuildingStaticData& t = tables->staticData;

    ResourcesData collector{BuildingResources::ElixirCollector, {}};
    // The collector is the second entry, so the record with id 1 (kind 1) must reach it by
    // position: level 2 gives 120. Reading entry 0 would find the storage, which has a single
    // level.
    collector.resourcesLevelData = {{1, {}, Health(110)}, {2, {}, Health(120)}};
    t.resourcesBuildingStaticData.resourcesData = {
        ResourcesData{BuildingResources::ElixirStorage, {{1, {}, Health(100)}}}, collector};
    // The second entry's kind field says Cannon: reads go by position, not by that field.
    t.defenceBuildingStaticData.defenceBuildingData = {
        DefenceBuildingData{BuildingDefence::Cannon, {{1, Health(400), War(10, 7)}, {2, Health(450), War(20, 8)}}},
        DefenceBuildingData{BuildingDefence::Cannon, {{1, Health(600), War(30, 9)}}}};
    TrapLevelData bomb;
    bomb.level = 1;
    bomb.buildingData = Health(1);
    // Damage and the two radii all differ, so output arguments filled in the wrong order show up
    // in the trap test.
    bomb.warData.damage = 50;
    bomb.warData.damageRadius = 1.5f;
    bomb.warData.triggerRadius = 2.5f;
    t.trapBuildingStaticData.trapStaticData = {TrapStaticData{TrapType::Bomb, {bomb}}};
    t.armyBuildingStaticData.armyStaticData = {ArmyStaticData{BuildingArmy::Barracks, {{1, {}, Health(250)}}}};
    t.wallBuildingStaticData.wallBuildingLevelContent = {{1, Health(300)}, {2, Health(400)}};
    t.hallBuildingStaticData.hallBuildingLevelContent = {{1, Health(1000)}, {2, Health(1500)}, {3, Health(2000)}};
    // The onboarding entries carry their own health beside a nested level content. The cannon has
    // 450 outside and 451 inside, and the health test expects 450, so a read of the nested value
    // is noticed.
    OnboardingBuildingStaticDataContent tutorialHall{BuildingOnboarding::TownHallOnboarding, Health(900), {}};
    OnboardingBuildingStaticDataContent tutorialCannon{
        BuildingOnboarding::CannonOnboarding, Health(450), {1, Health(451), War(5, 6.5f)}};
    t.onboardBuildingStaticData.onboardingBuildingStaticDataContent = {tutorialHall, tutorialCannon};

    // The tens digit of a building id is its category and the ones digit its kind: 11 is category
    // 1 (defence), kind 1, which is the second defence entry. Levels start at 1, so level 2 reads
    // the entry at index 1.
    map = db.Create<BuildingDynamicDataProvider>("map");
    AddRecord(50, 10, 10, 2);  // town hall
    AddRecord(10, 20, 20, 2);  // cannon
    AddRecord(11, 21, 20, 1);  // archer tower
    AddRecord(81, 30, 30, 1);  // the tutorial cannon
    AddRecord(20, 5, 5, 1);    // bomb
    AddRecord(40, 0, 0, 2);    // wall
    AddRecord(1, 12, 30, 2);   // elixir collector
    AddRecord(30, 14, 30, 1);  // barracks
    AddRecord(80, 16, 30, 1);  // the tutorial hall
    AddRecord(70, 40, 40, 1);  // an obstacle
    AddRecord(10, 22, 22, 3);  // a cannon at a level the table lacks
    AddRecord(12, 24, 24, 1);  // a defence kind the table lacks

    factory = db.Create<BuildingDataFactory>("factory");
    factory->buildingStaticDataWriter = tables;
    factory->buildingDynamicDataProvider = map;
  }

  // Puts the record straight into the provider's list. Only id, position and level are set, which
  // is what these lookups need; a new test that relies on another field has to set it here.
  void AddRecord(int buildingId, int x, int z, int level) {
    auto record = std::make_shared<BuildingContentDynamicData>();
    record->commonContent.buildingId = buildingId;
    record->commonContent.positionX = x;
    record->commonContent.positionZ = z;
    record->commonContent.level = level;
    map->BuildingMapData().content->push_back(record);
  }
  // Turns a record's cell into the position the factory expects. The cannon at (20, 20) is asked
  // for at (24, 24), which is also the raw cell of the record with id 12, so a lookup without the
  // shift would hit the wrong building.
  static Vector2Int At(int x, int z) { return {x + 4, z + 4}; }

  // Plain pointers to objects created in the asset database; the fixture does not delete them.
  BuildingDynamicDataProvider* map = nullptr;
  BuildingDataFactory* factory = nullptr;
};

}  // namespace

TEST_F(BuildingFactoryTest, HealthComesFromTheCategorysTableAtTheBuildingsLevel) {
  struct Case {
    const char* what;
    Vector2Int position;
    int health;
  };
  // Covers each category in the fixture's map. An obstacle has no table and answers 0 instead of
  // failing, so 0 here means "no health data", while a missing level or kind is an error.
  const Case cases[] = {
      {"town hall level 2", At(10, 10), 1500},
      {"cannon level 2", At(20, 20), 450},
      {"second defence entry", At(21, 20), 600},
      {"wall level 2", At(0, 0), 400},
      {"bomb", At(5, 5), 1},
      {"elixir collector level 2", At(12, 30), 120},
      {"barracks", At(14, 30), 250},
      {"tutorial cannon", At(30, 30), 450},
      {"tutorial hall", At(16, 30), 900},
      {"obstacle: no table", At(40, 40), 0},
  };
  for (const Case& c : cases) {
    // Adds the case name to a failure, which would otherwise show only the two health numbers.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(factory->GetHealthData(c.position), c.health);
  }
}

TEST_F(BuildingFactoryTest, DefenceValuesOfADefenceAndOfTheTutorialCannon) {
  // Level 2 of the first entry is War(20, 8); its level 1 would give 10 and 7. The second entry,
  // id 11, gives 30 although its kind field says Cannon.
  EXPECT_EQ(factory->GetDamageData(At(20, 20)), 20);
  EXPECT_FLOAT_EQ(factory->GetAttackRangeData(At(20, 20)), 8.0f);
  EXPECT_EQ(factory->GetDamageData(At(21, 20)), 30);
  // The tutorial cannon (81, kind 1, level 1) reads the onboarding table, not defence kind 1.
  EXPECT_EQ(factory->GetDamageData(At(30, 30)), 5);
  // The range is 6.5 from the onboarding entry; defence kind 1 at level 1 would have given 9.
  EXPECT_FLOAT_EQ(factory->GetAttackRangeData(At(30, 30)), 6.5f);
}

TEST_F(BuildingFactoryTest, TrapValues) {
  int damage = 0;
  float hitRange = 0, triggerRange = 0;
  factory->GetTrapData(At(5, 5), damage, hitRange, triggerRange);
  EXPECT_EQ(damage, 50);
  EXPECT_FLOAT_EQ(hitRange, 1.5f);
  EXPECT_FLOAT_EQ(triggerRange, 2.5f);
}

TEST_F(BuildingFactoryTest, ReadsThatFindNothingFailWithALookupError) {
  int damage = 0;
  float hitRange = 0, triggerRange = 0;
  // The record's own cell, unshifted, holds no building in the factory's terms.
  EXPECT_THROW(factory->GetHealthData({10, 10}), engine::LookupError);
  // After the shift this asks for cell (56, 56), where the fixture puts no record.
  EXPECT_THROW(factory->GetDamageData({60, 60}), engine::LookupError);
  EXPECT_THROW(factory->GetTrapData({60, 60}, damage, hitRange, triggerRange), engine::LookupError);
  EXPECT_THROW(factory->GetHealthData(At(22, 22)), engine::LookupError);  // level 3 of 2
  EXPECT_THROW(factory->GetDamageData(At(24, 24)), engine::LookupError);  // defence kind 2 of 2
  // Zero and negative arguments must also fail as lookups and not index before the start of a
  // table.
  EXPECT_THROW(factory->GetTrapDataInStaticData(0, 0), engine::LookupError);
  EXPECT_THROW(factory->GetTrapDataInStaticData(-1, 1), engine::LookupError);
  // EXPECT_THROW does not hand over the exception, so the message is checked by hand. It must name
  // the position as the caller passed it, (60, 61), not the shifted cell; the unequal coordinates
  // also show a swap.
  try {
    factory->GetHealthData({60, 61});
    FAIL() << "no error";
  } catch (const engine::LookupError& e) {
    EXPECT_NE(std::string(e.what()).find("(60, 61)"), std::string::npos) << e.what();
  }
}

TEST_F(BuildingFactoryTest, TheAuthoredFactoriesReferTheDefaultDataSet) {
  auto& buildings = Load<BuildingDataFactory>(DataPaths::BuildingDataFactoryPath);
  // Compares addresses: the reference inside the factory asset and a separate load by path must
  // give the same object, otherwise changes made through one would not be seen through the other.
  EXPECT_EQ(buildings.buildingStaticDataWriter,
            &Load<BuildingStaticDataWriter>(DataPaths::BuildingStaticDataWriterPath));
  EXPECT_EQ(buildings.DataProvider(), &Load<BuildingDynamicDataProvider>(DataPaths::BuildingDynamicDataProviderPath));
  EXPECT_NE(buildings.testSettings, nullptr);
  auto& soldiers = Load<SoldierDataFactory>(DataPaths::SoldierDataFactoryPath);
  EXPECT_EQ(soldiers.soldierStaticDataWriter, &Load<SoldierStaticDataWriter>(DataPaths::SoldierStaticDataWriterPath));
  EXPECT_EQ(soldiers.soldierDynamicDataProvider,
            &Load<SoldierDynamicDataProvider>(DataPaths::SoldierDynamicDataProviderPath));

  // On the first-login village, the town hall's health is that of its level.
  BuildingDynamicDataProvider* provider = buildings.DataProvider();
  // The map has to hold the first-login village before the town hall, id 50, is searched for.
  provider->CreateCleanData();
  BuildingContentPtr hall;
  // An ASSERT, because the record is dereferenced below and the test cannot go on without it.
  ASSERT_TRUE(provider->GetBuildingData(50, hall));
  const auto& hallLevels = buildings.buildingStaticDataWriter->Data().hallBuildingStaticData.hallBuildingLevelContent;
  Vector2Int cell = hall->commonContent.GetMidPoint();
  // The same shift of 4 on both axes as in At() above. The level is turned into a zero-based
  // index, and at() throws if the table has no such level.
  EXPECT_EQ(buildings.GetHealthData(cell + Vector2Int(4, 4)),
            hallLevels.at(static_cast<size_t>(hall->commonContent.level - 1)).commonContent.health);
}

namespace {

// Two soldier kinds in the tables; saved levels 2 (Barbarian) and 3 (Archer, beyond its table).
class SoldierFactoryTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    auto& db = engine::AssetDatabase::Current();
    auto* tables = db.Create<SoldierStaticDataWriter>("soldierTables");
    SoldierData barbarian;
    barbarian.barackSoldierType = BarracksSoldier::Barbarian;
    // Stored in tenths: the factory is expected to return 16 as 1.6, while attack speed and range
    // come back unchanged.
    barbarian.soldierWarStaticData.movementSpeed = 16;
    barbarian.soldierWarStaticData.attackSpeed = 1.25f;
    barbarian.soldierWarStaticData.range = 0.4f;
    barbarian.soldierLevelData = {Level(1, 8, 45), Level(2, 11, 54)};
    SoldierData archer;
    archer.barackSoldierType = BarracksSoldier::Archer;
    archer.soldierLevelData = {Level(1, 7, 20)};
    tables->soldierStaticData.soldierData = {barbarian, archer};

    auto* levels = db.Create<SoldierLevelDynamicData>("levels");
    // The saved levels choose the table row: Barbarian reads its second row. Archer's level 3 has
    // no row, which the failing test below relies on.
    levels->Data().content = {std::make_shared<Soldier>(Soldier{BarracksSoldier::Barbarian, 2}),
                              std::make_shared<Soldier>(Soldier{BarracksSoldier::Archer, 3})};
    auto* provider = db.Create<SoldierDynamicDataProvider>("soldiers");
    provider->soldierLevelData = levels;

    factory = db.Create<SoldierDataFactory>("soldierFactory");
    factory->soldierStaticDataWriter = tables;
    factory->soldierDynamicDataProvider = provider;
  }

  static SoldierLevelData Level(int level, int damagePerSecond, int health) {
    SoldierLevelData data;
    data.level = level;
    data.soldierWarLevelData.damagePerSecond = damagePerSecond;
    data.soldierWarLevelData.health = health;
    return data;
  }

  SoldierDataFactory* factory = nullptr;
};

}  // namespace

TEST_F(SoldierFactoryTest, ValuesOfTheSavedLevelAndOfTheKind) {
  EXPECT_EQ(factory->GetSoldierLevel(BarracksSoldier::Barbarian), 2);
  // 11 and 54 belong to level 2; a read that ignored the saved level would give 8 and 45.
  EXPECT_EQ(factory->GetAttackDamage(BarracksSoldier::Barbarian), 11);
  EXPECT_EQ(factory->GetHealth(BarracksSoldier::Barbarian), 54);
  EXPECT_FLOAT_EQ(factory->GetMovementSpeed(BarracksSoldier::Barbarian), 1.6f);
  EXPECT_FLOAT_EQ(factory->GetAttackSpeed(BarracksSoldier::Barbarian), 1.25f);
  EXPECT_FLOAT_EQ(factory->GetAttackRange(BarracksSoldier::Barbarian), 0.4f);
  // The addresses must match, so the factory hands out the table's own entry and not a copy.
  EXPECT_EQ(&factory->GetSoldierData(BarracksSoldier::Archer),
            &factory->soldierStaticDataWriter->GetSoldierData(BarracksSoldier::Archer));
}

TEST_F(SoldierFactoryTest, ASavedLevelOrKindTheTablesLackFails) {
  EXPECT_THROW(factory->GetAttackDamage(BarracksSoldier::Archer), engine::LookupError);  // level 3 of 1
  EXPECT_THROW(factory->GetHealth(BarracksSoldier::Giant), engine::LookupError);         // no saved record
}
