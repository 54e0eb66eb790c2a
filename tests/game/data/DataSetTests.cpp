// Checks the authored data set in data/: complete, ordered and coherent.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/platform/Json.h"
#include "game/common/BarracksSoldier.h"
#include "game/common/BuildingCategory.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/data/DataPaths.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/static/FakeDataGeneratorBalanceValues.h"
#include "game/data/static/LevelDataContainer.h"
#include "game/data/static/LootingMechanicDataScriptable.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "game/data/static/StaticDataProvider.h"
#include "game/data/types/BuildingAxisVisualData.h"
#include "game/data/types/BuildingHelper.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/data/types/CurrencySpriteDataProvider.h"
#include "game/data/types/ElixirStorageTankVisualData.h"
#include "game/data/types/SoldierTypeDataProvider.h"
#include "game/data/types/SpriteAnimationData.h"
#include "tests/game/data/DataFixture.h"

using namespace Global::Data;
namespace paths = Global::Data::DataPaths;

namespace {

// One level of any building table, seen the same way.
struct LevelView {
  // Counted from 1 and copied from the row itself, so a test can compare it with the row's
  // position.
  int level;
  // Borrowed pointer into the loaded tables. It is good only while that asset stays loaded and its
  // row vectors are left alone, so a view should not outlive the test that built it.
  const BuildingCommonContentStaticData* content;
};

// A building kind flattened to a category, a number and its levels, so one loop can check tables
// whose row types differ. The name is there for failure messages.
struct KindView {
  BuildingCategory category;
  int type;
  std::string name;
  std::vector<LevelView> levels;
};

// Holds the building tables that most checks here read, and turns them into uniform views through
// Kinds(), ConditionsOf() and MaxCapacity(). The tests only read the tables, and where one needs a
// changed row it works on a copy.
class DataSetTest : public DataFixture {
 protected:
  // The base SetUp has to run first: it sets the data path and registers the asset types that Load
  // depends on. If the building asset does not load as the expected type, Load throws here and the
  // test body does not run.
  void SetUp() override {
    DataFixture::SetUp();
    tables = &Load<BuildingStaticDataWriter>(paths::BuildingStaticDataWriterPath).Data();
  }

  // The number of hall rows is the yardstick for the tables that hold one row per hall level, so
  // adding a hall level means extending the creation conditions, the loot tables and the opponent
  // ranges too.
  int HallLevels() const { return static_cast<int>(tables->hallBuildingStaticData.hallBuildingLevelContent.size()); }

  // Every kind with a level table, with its position checked against its kind number.
  std::vector<KindView> Kinds() {
    std::vector<KindView> kinds;
    // Shared by the tables below. contentOf picks the common content out of a row, since each row
    // type keeps it under its own member. A kind out of place is reported but still added under
    // its own number, so the caller's checks go on.
    auto add = [&](BuildingCategory category, int position, int kindField, auto&& rows, auto contentOf) {
      EXPECT_EQ(kindField, position) << engine::EnumName(category) << " table at position " << position;
      KindView view{category, kindField, BuildingHelper::GetBuildingName(static_cast<int>(category), kindField), {}};
      // Takes the address of what contentOf returns, so contentOf must return a reference into the
      // table and not a copy. That is why the lambdas below spell out "-> const auto&".
      for (const auto& row : rows) view.levels.push_back({row.level, &contentOf(row)});
      kinds.push_back(std::move(view));
    };
    const auto& s = *tables;
    // The position goes in as the index and the kind as the row's own field, so add can compare
    // the two. Other code here indexes this vector directly by the enum value, which works only
    // while they agree.
    for (size_t i = 0; i < s.resourcesBuildingStaticData.resourcesData.size(); ++i) {
      const auto& e = s.resourcesBuildingStaticData.resourcesData[i];
      add(
          BuildingCategory::Resources, static_cast<int>(i), static_cast<int>(e.buildingResourcesType),
          e.resourcesLevelData,
          [](const ResourcesLevelData& r) -> const auto& { return r.buildingCommonContentStaticData; });
    }
    for (size_t i = 0; i < s.defenceBuildingStaticData.defenceBuildingData.size(); ++i) {
      const auto& e = s.defenceBuildingStaticData.defenceBuildingData[i];
      add(
          BuildingCategory::Defence, static_cast<int>(i), static_cast<int>(e.defenceBuildingType),
          e.defenceBuildingLevelData, [](const DefenceBuildingLevelData& r) -> const auto& { return r.buildingData; });
    }
    for (size_t i = 0; i < s.trapBuildingStaticData.trapStaticData.size(); ++i) {
      const auto& e = s.trapBuildingStaticData.trapStaticData[i];
      add(
          BuildingCategory::Traps, static_cast<int>(i), static_cast<int>(e.trapType), e.trapLevelData,
          [](const TrapLevelData& r) -> const auto& { return r.buildingData; });
    }
    for (size_t i = 0; i < s.armyBuildingStaticData.armyStaticData.size(); ++i) {
      const auto& e = s.armyBuildingStaticData.armyStaticData[i];
      add(
          BuildingCategory::Army, static_cast<int>(i), static_cast<int>(e.buildingArmyType), e.armyBuildingLevelData,
          [](const ArmyBuildingLevelData& r) -> const auto& { return r.commonContent; });
    }
    // Wall and hall are single tables with no list of kinds around them, so position and kind are
    // both 0 and the order check holds trivially.
    add(
        BuildingCategory::Wall, 0, 0, s.wallBuildingStaticData.wallBuildingLevelContent,
        [](const WallBuildingContentStaticData& r) -> const auto& { return r.commonContent; });
    add(
        BuildingCategory::Hall, 0, 0, s.hallBuildingStaticData.hallBuildingLevelContent,
        [](const HallBuildingContentStaticData& r) -> const auto& { return r.commonContent; });
    return kinds;
  }

  // Turns the plain category and number of a KindView back into the enum type, because the
  // overload of GetConditions is chosen by that type. Hall and the categories not listed give
  // nullptr, so callers skip them or check the pointer first.
  const std::vector<Conditions>* ConditionsOf(BuildingCategory category, int type) const {
    const auto& c = tables->buildingCreationConditions;
    switch (category) {
      case BuildingCategory::Resources:
        return c.GetConditions(static_cast<BuildingResources>(type));
      case BuildingCategory::Defence:
        return c.GetConditions(static_cast<BuildingDefence>(type));
      case BuildingCategory::Traps:
        return c.GetConditions(static_cast<BuildingTraps>(type));
      case BuildingCategory::Army:
        return c.GetConditions(static_cast<BuildingArmy>(type));
      case BuildingCategory::Wall:
        return c.GetConditions(static_cast<BuildingWall>(type));
      default:
        return nullptr;
    }
  }

  // The most of one currency a village can hold at a hall level: the hall's
  // own room plus as many storages as it may build, each at its best level.
  int MaxCapacity(int hallLevel, BuildingResources storage) const {
    // Level n sits at index n - 1. A hall level of 0 or one past the last row makes at() throw
    // instead of reading a wrong row, so callers pass 1 to HallLevels().
    int hall = tables->hallBuildingStaticData.hallBuildingLevelContent.at(static_cast<size_t>(hallLevel - 1))
                   .commonContent.capacity;
    int count = tables->buildingCreationConditions
                    .GetCurrentCondition(BuildingCategory::Resources, static_cast<int>(storage), hallLevel)
                    .howManyCanCreate;
    // Stays 0 when no storage level is open yet, which leaves only the hall's own room. With a
    // hall room of 1000, two storages allowed and open levels holding 1500 and 3000, best is 3000
    // and the result is 1000 + 2 * 3000 = 7000.
    int best = 0;
    // Looks at the whole table and filters by required hall level, so the result does not depend
    // on capacities rising with level.
    for (const auto& row :
         tables->resourcesBuildingStaticData.resourcesData.at(static_cast<size_t>(storage)).resourcesLevelData)
      if (row.buildingCommonContentStaticData.townHallLevelRequired <= hallLevel)
        best = std::max(best, row.resourcesSpecificData.capacity);
    return hall + count * best;
  }

  // Not owned. Set by SetUp before each test body, and points into the loaded writer asset.
  const BuildingStaticData* tables = nullptr;
};

// Gives the enum's size as size_t, so it compares with a container's size() without mixing signed
// and unsigned.
template <class E>
size_t Count() {
  return engine::EnumCount<E>();
}

}  // namespace

// Load throws when the asset is not of the requested type, so each line checks both that the path
// resolves and that the type is right. The building tables are not listed because SetUp already
// loads them for each test. A failed line does not stop the ones after it.
TEST_F(DataSetTest, EveryDefaultAssetLoads) {
  EXPECT_NO_THROW(Load<SoldierStaticDataWriter>(paths::SoldierStaticDataWriterPath));
  EXPECT_NO_THROW(Load<StaticDataProvider>(paths::StaticDataProviderPath));
  EXPECT_NO_THROW(Load<LootingMechanicDataScriptable>(paths::LootingMechanicDataPath));
  EXPECT_NO_THROW(Load<FakeDataGeneratorBalanceValues>(paths::FakeDataGeneratorBalanceValuesPath));
  EXPECT_NO_THROW(Load<LevelDataContainer>(paths::LevelDataContainerPath));
  EXPECT_NO_THROW(Load<BuildingTypeDataProvider>(paths::BuildingTypeDataProviderPath));
  EXPECT_NO_THROW(Load<SoldierTypeDataProvider>(paths::SoldierTypeDataProviderPath));
  EXPECT_NO_THROW(Load<BuildingAxisVisualData>(paths::BuildingAxisVisualDataPath));
  EXPECT_NO_THROW(Load<ElixirStorageTankVisualData>(paths::ElixirStorageTankVisualDataPath));
  EXPECT_NO_THROW(Load<CurrencySpriteDataProvider>(paths::CurrencySpriteDataProviderPath));
}

// The size checks and the position checks inside Kinds() work together: as many rows as the enum
// has values, each at the index of its own number, leaves no room for a missing or doubled kind.
TEST_F(DataSetTest, EveryBuildingKindHasALevelTableAtItsPosition) {
  EXPECT_EQ(tables->resourcesBuildingStaticData.resourcesData.size(), Count<BuildingResources>());
  EXPECT_EQ(tables->defenceBuildingStaticData.defenceBuildingData.size(), Count<BuildingDefence>());
  EXPECT_EQ(tables->trapBuildingStaticData.trapStaticData.size(), Count<BuildingTraps>());
  EXPECT_EQ(tables->armyBuildingStaticData.armyStaticData.size(), Count<BuildingArmy>());
  // Bounds the number of hall levels on both sides. Other tests compare against HallLevels()
  // itself, so they would accept a hall table of another length as long as the rest matched it.
  EXPECT_GE(HallLevels(), 8);
  EXPECT_LE(HallLevels(), 10);
  for (const KindView& kind : Kinds()) {
    ASSERT_FALSE(kind.levels.empty()) << kind.name;
    // Levels must run 1, 2, 3 without gaps, since a level is turned into an index by subtracting 1
    // elsewhere, as in MaxCapacity().
    for (size_t i = 0; i < kind.levels.size(); ++i)
      EXPECT_EQ(kind.levels[i].level, static_cast<int>(i) + 1) << kind.name << " at position " << i;
  }
  // A trap row repeats its trap type inside the war data, so that copy has to agree with the
  // table's position as well.
  for (size_t i = 0; i < tables->trapBuildingStaticData.trapStaticData.size(); ++i)
    for (const auto& row : tables->trapBuildingStaticData.trapStaticData[i].trapLevelData)
      EXPECT_EQ(static_cast<size_t>(row.warData.trapType), i);
}

TEST_F(DataSetTest, LevelsArePricedTimedAndOpenInOrder) {
  for (const KindView& kind : Kinds()) {
    // Both start again for each kind. The comparisons with them allow equal values, so two levels
    // may share a price or open at the same hall level, but neither value may drop.
    int previousHall = 0;
    int previousCost = 0;
    for (const LevelView& level : kind.levels) {
      std::string where = kind.name + " level " + std::to_string(level.level);
      const auto& content = *level.content;
      // Has to be fatal, because the lines below read element 0 of this list. Only that first cost
      // entry is checked.
      ASSERT_FALSE(content.costStaticData.empty()) << where;
      // The first hall level is exempt from the price, build time, experience and minimum hall
      // checks. Its required hall level is 0, as the loop at the end of this test demands, so the
      // check for at least 1 would fail on it.
      bool hallStart = kind.category == BuildingCategory::Hall && level.level == 1;  // never built
      if (!hallStart) {
        EXPECT_GT(content.costStaticData[0].cost, 0) << where;
        EXPECT_GT(content.buildTime.TotalSeconds(), 0) << where;
        EXPECT_GE(content.townHallLevelRequired, 1) << where;
        EXPECT_GT(content.experienceGained, 0) << where;
      }
      EXPECT_TRUE(engine::EnumIsDefined(content.costStaticData[0].currencyType)) << where;
      EXPECT_GT(content.health, 0) << where;
      EXPECT_LE(content.townHallLevelRequired, HallLevels()) << where;
      EXPECT_GE(content.townHallLevelRequired, previousHall) << where;
      EXPECT_GE(content.costStaticData[0].cost, previousCost) << where;
      previousHall = content.townHallLevelRequired;
      previousCost = content.costStaticData[0].cost;
    }
  }
  // The hall's next level opens at the level before it.
  const auto& hall = tables->hallBuildingStaticData.hallBuildingLevelContent;
  // Index i holds hall level i + 1 and must require hall level i: level 1 requires 0, level 2
  // requires 1, and so on. This is stricter than the loop above, which only asks that the
  // requirement does not fall.
  for (size_t i = 0; i < hall.size(); ++i)
    EXPECT_EQ(hall[i].commonContent.townHallLevelRequired, static_cast<int>(i)) << "hall level " << i + 1;
}

// Compares each price with the most a village can store at the hall level where that building
// level opens. A price above that could not be saved up until the hall was upgraded again.
TEST_F(DataSetTest, EveryLevelIsAffordableWhenItOpens) {
  for (const KindView& kind : Kinds())
    for (const LevelView& level : kind.levels) {
      const auto& price = level.content->costStaticData[0];
      if (price.cost == 0) continue;
      // A gold price is measured against the gold storages, and a price in any other currency
      // against the elixir storages.
      auto storage =
          price.currencyType == CurrencyType::Gold ? BuildingResources::GoldStorage : BuildingResources::ElixirStorage;
      // Hall level 1 requires hall level 0, which MaxCapacity() cannot look up, so the lowest
      // level asked for is 1.
      int hallLevel = std::max(1, level.content->townHallLevelRequired);
      EXPECT_LE(price.cost, MaxCapacity(hallLevel, storage)) << kind.name << " level " << level.level;
    }
}

// Adds the room of one level 1 storage to that of the level 1 hall, for gold and elixir apart. The
// hall row is read by index 0, while GetResourcesLevelData is given the level number 1.
TEST_F(DataSetTest, CleanStartCurrenciesFitTheLevelOneStorages) {
  const auto& resources = tables->resourcesBuildingStaticData;
  int hall = tables->hallBuildingStaticData.hallBuildingLevelContent.at(0).commonContent.capacity;
  int gold = resources.GetResourcesLevelData(BuildingResources::GoldStorage, 1).resourcesSpecificData.capacity;
  int elixir = resources.GetResourcesLevelData(BuildingResources::ElixirStorage, 1).resourcesSpecificData.capacity;
  EXPECT_GE(gold + hall, 500);
  EXPECT_GE(elixir + hall, 500);
  EXPECT_GE(hall, 500);  // a village of only its town hall holds them too
}

TEST_F(DataSetTest, ResourceValuesGrowWithLevel) {
  for (const auto& kind : tables->resourcesBuildingStaticData.resourcesData) {
    // Only the two collector kinds must have a rising production rate. Storages are checked for
    // capacity alone.
    bool collector = kind.buildingResourcesType == BuildingResources::GoldCollector ||
                     kind.buildingResourcesType == BuildingResources::ElixirCollector;
    // Starting from 0 with a strict comparison means the first level must already be above 0 and
    // each later one above the level before. Capacities 500, 1000, 1000 would fail at level 3.
    int capacity = 0, rate = 0;
    for (const auto& row : kind.resourcesLevelData) {
      std::string where = engine::EnumName(kind.buildingResourcesType) + " level " + std::to_string(row.level);
      EXPECT_GT(row.resourcesSpecificData.capacity, capacity) << where;
      capacity = row.resourcesSpecificData.capacity;
      if (collector) {
        EXPECT_GT(row.resourcesSpecificData.productionRate, rate) << where;
        rate = row.resourcesSpecificData.productionRate;
      }
    }
  }
  for (const auto& kind : tables->armyBuildingStaticData.armyStaticData) {
    // The laboratory is left out, so its rows may have a capacity of 0. The other army kinds need
    // room at each level, though it need not grow.
    if (kind.buildingArmyType == BuildingArmy::Laboratory) continue;
    for (const auto& row : kind.armyBuildingLevelData) EXPECT_GT(row.armyBuildingData.capacity, 0);
  }
  int hallCapacity = 0;
  for (const auto& row : tables->hallBuildingStaticData.hallBuildingLevelContent) {
    EXPECT_GT(row.commonContent.capacity, hallCapacity);
    hallCapacity = row.commonContent.capacity;
  }
}

TEST_F(DataSetTest, DefenceAndTrapValuesAreSet) {
  for (const auto& kind : tables->defenceBuildingStaticData.defenceBuildingData)
    for (const auto& row : kind.defenceBuildingLevelData) {
      std::string where = engine::EnumName(kind.defenceBuildingType) + " level " + std::to_string(row.level);
      EXPECT_GT(row.warData.attackSpeed, 0) << where;
      EXPECT_GT(row.warData.attackRangeMax, row.warData.attackRangeMin) << where;
      // The sum lets a defence deal its damage in either form. A row with 0 per second and 30
      // initial damage passes, and one with 0 in both fails.
      EXPECT_GT(row.warData.damagePerSecond + row.warData.initialDamagePerSecond, 0) << where;
    }
  // A trap must have damage or hole capacity, so one that only swallows units passes with 0
  // damage.
  for (const auto& kind : tables->trapBuildingStaticData.trapStaticData)
    for (const auto& row : kind.trapLevelData)
      EXPECT_GT(row.warData.damage + row.warData.holeCapacity, 0) << engine::EnumName(kind.trapType);
}

TEST_F(DataSetTest, CreationConditionsHoldOneRowPerHallLevelForEveryBuildableKind) {
  for (const KindView& kind : Kinds()) {
    // ConditionsOf() has no rows for the hall and would return nullptr, which fails the assertion
    // below.
    if (kind.category == BuildingCategory::Hall) continue;
    const std::vector<Conditions>* rows = ConditionsOf(kind.category, kind.type);
    ASSERT_NE(rows, nullptr) << kind.name;
    // Fatal, so that row i can be read as hall level i + 1 in the loop. A missing hall level would
    // otherwise shift the rows after it.
    ASSERT_EQ(rows->size(), static_cast<size_t>(HallLevels())) << kind.name;
    // The allowed number may stay the same from one hall level to the next but must not fall, or a
    // village could own more than its new hall level permits.
    int previous = 0;
    for (size_t i = 0; i < rows->size(); ++i) {
      const Conditions& row = (*rows)[i];
      int hallLevel = static_cast<int>(i) + 1;
      EXPECT_EQ(row.townHallLevel, hallLevel) << kind.name;
      EXPECT_GE(row.howManyCanCreate, previous) << kind.name << " at hall " << hallLevel;
      previous = row.howManyCanCreate;
      // A kind may be built exactly from the hall level that opens its level 1.
      bool open = kind.levels.front().content->townHallLevelRequired <= hallLevel;
      // Comparing the two booleans checks both directions. If level 1 of a kind requires hall 3,
      // the rows for halls 1 and 2 must allow 0, and the rows from hall 3 on at least 1.
      EXPECT_EQ(row.howManyCanCreate > 0, open) << kind.name << " at hall " << hallLevel;
    }
  }
  // The loop looks conditions up by kind and would not notice surplus entries, so the sizes of the
  // lists are compared with the enums as well.
  const auto& c = tables->buildingCreationConditions;
  EXPECT_EQ(c.resourcesBuildingConditions.size(), Count<BuildingResources>());
  EXPECT_EQ(c.defenceBuildingConditions.size(), Count<BuildingDefence>());
  EXPECT_EQ(c.trapsBuildingConditions.size(), Count<BuildingTraps>());
  EXPECT_EQ(c.armyBuildingConditions.size(), Count<BuildingArmy>());
  EXPECT_EQ(c.wallBuildingConditions.size(), Count<BuildingWall>());
}

TEST_F(DataSetTest, ObstacleRowsCoverEveryKindInOrder) {
  const auto& rows = tables->obstacleBuildingStaticData.obstacleStaticData;
  ASSERT_EQ(rows.size(), Count<BuildingObstacle>());
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& content = rows[i].content;
    std::string where = engine::EnumName(content.type);
    EXPECT_EQ(static_cast<size_t>(content.type), i) << where;
    EXPECT_GE(content.costStaticData.cost, 0) << where;
    EXPECT_GT(content.removeTime.TotalSeconds(), 0) << where;
    EXPECT_GT(content.removalReward.experience, 0) << where;
    // OnValidate changes the object it runs on and the table is read-only here, so it runs on a
    // copy. The stored description must equal the one it leaves behind, which catches a row whose
    // values were edited without refreshing the text.
    ObstacleStaticData relabelled = rows[i];
    relabelled.OnValidate();
    EXPECT_EQ(rows[i].description, relabelled.description) << where;
  }
}

TEST_F(DataSetTest, HutAndOnboardingTables) {
  const auto& huts = tables->uniquesBuildingStaticData.hutBuildingStaticData.levelData;
  ASSERT_GE(huts.size(), 4u);
  // Hut prices rise strictly from above 0, so each further hut costs more than the last. Building
  // levels, in contrast, may share a price.
  int price = 0;
  for (const auto& hut : huts) {
    EXPECT_GT(hut.price, price);
    EXPECT_GT(hut.buildTime.TotalSeconds(), 0);
    price = hut.price;
  }
  const auto& onboarding = tables->onboardBuildingStaticData.onboardingBuildingStaticDataContent;
  // Fatal because the lines below index this list, the last of them at a fixed position.
  ASSERT_EQ(onboarding.size(), Count<BuildingOnboarding>());
  for (size_t i = 0; i < onboarding.size(); ++i) {
    EXPECT_EQ(static_cast<size_t>(onboarding[i].buildingOnboarding), i);
    EXPECT_GT(onboarding[i].commonContent.health, 0);
  }
  // Only the entry at position 1 must carry defence damage. The index is fixed, so it has to
  // change if the onboarding kinds are reordered.
  EXPECT_GT(onboarding[1].defenceBuildingData.warData.damagePerSecond, 0);
}

TEST_F(DataSetTest, EverySoldierKindHasOneBalanceRecordInOrder) {
  const auto& soldiers = Load<SoldierStaticDataWriter>(paths::SoldierStaticDataWriterPath).SoldierStaticData();
  // The laboratory and barracks tables are picked by their fixed positions 2 and 0 in the army
  // table. If the army kinds are reordered, these two indexes must follow, or the limits below
  // come from the wrong building.
  const auto& lab = tables->armyBuildingStaticData.armyStaticData.at(2).armyBuildingLevelData;
  const auto& barracks = tables->armyBuildingStaticData.armyStaticData.at(0).armyBuildingLevelData;
  ASSERT_EQ(soldiers.soldierData.size(), Count<BarracksSoldier>());
  for (size_t k = 0; k < soldiers.soldierData.size(); ++k) {
    const SoldierData& soldier = soldiers.soldierData[k];
    std::string where = engine::EnumName(soldier.barackSoldierType);
    EXPECT_EQ(static_cast<size_t>(soldier.barackSoldierType), k) << where;
    EXPECT_GT(soldier.barracksStaticData.housingSpace, 0) << where;
    EXPECT_GT(soldier.barracksStaticData.barracksAvailableTrainingTime, 0) << where;
    EXPECT_GT(soldier.soldierWarStaticData.movementSpeed, 0) << where;
    ASSERT_FALSE(soldier.soldierLevelData.empty()) << where;
    // The values of the last researched level. Level 1 leaves both at 0, so level 2 must cost more
    // than 0.
    int previousLab = 0, previousCost = 0;
    for (size_t i = 0; i < soldier.soldierLevelData.size(); ++i) {
      const SoldierLevelData& level = soldier.soldierLevelData[i];
      std::string at = where + " level " + std::to_string(level.level);
      EXPECT_EQ(level.level, static_cast<int>(i) + 1) << at;
      EXPECT_GT(level.soldierWarLevelData.health, 0) << at;
      // Must name a barracks level that exists, from 1 to the number of barracks rows, or the
      // soldier level could not be reached.
      int barracksLevel = level.barracksContent.barracksLevelRequired;
      EXPECT_GE(barracksLevel, 1) << at;
      EXPECT_LE(barracksLevel, static_cast<int>(barracks.size())) << at;
      const auto& research = level.laboratoryContent;
      if (i == 0) {
        EXPECT_EQ(research.researchCost, 0) << at;  // level 1 comes with the kind
        continue;
      }
      EXPECT_GT(research.researchCost, previousCost) << at;
      EXPECT_GT(research.laboratoryResearchTime.TotalSeconds(), 0) << at;
      // The laboratory requirement is at least 1 and never falls from one soldier level to the
      // next. After a level that needs laboratory 3, the next may need 3 or 4 but not 2.
      EXPECT_GE(research.laboratoryLevelRequired, std::max(1, previousLab)) << at;
      EXPECT_LE(research.laboratoryLevelRequired, static_cast<int>(lab.size())) << at;
      previousLab = research.laboratoryLevelRequired;
      previousCost = research.researchCost;
    }
  }
  // Minions are checked only for order and for having levels. The training, barracks and research
  // checks above do not apply to them.
  ASSERT_EQ(soldiers.minionSoldierData.size(), Count<MinionSoldier>());
  for (size_t k = 0; k < soldiers.minionSoldierData.size(); ++k) {
    EXPECT_EQ(static_cast<size_t>(soldiers.minionSoldierData[k].barackSoldierType), k);
    EXPECT_FALSE(soldiers.minionSoldierData[k].soldierLevelData.empty());
  }
}

TEST_F(DataSetTest, BuildingTypeCatalogueHoldsEveryKindOnce) {
  auto& catalogue = Load<BuildingTypeDataProvider>(paths::BuildingTypeDataProviderPath);
  // Level count by building id, filled from the kinds that have level tables. An id that is absent
  // here later means a kind with a single sprite.
  std::map<int, int> levelsById;
  for (const KindView& kind : Kinds())
    levelsById[Core::BuildingIdGenerator::GenerateBuildingId(static_cast<int>(kind.category), kind.type)] =
        static_cast<int>(kind.levels.size());
  // Fixed sizes for a few kinds, keyed by the name GetBuildingName returns. Other kinds only have
  // to fall within the general scale limits, so a renamed kind would drop out of this check
  // unnoticed.
  const std::map<std::string, int> footprints = {
      {"TownHall", 4}, {"GoldStorage", 3}, {"ElixirStorage", 3}, {"GoldCollector", 3}, {"ElixirCollector", 3},
      {"Barracks", 3}, {"ArmyCamp", 3},    {"Hut", 2},           {"Wall", 1}};
  // The enum size for each category expected in the catalogue. A new category needs a line here,
  // or its entries make the catalogue larger than the expected total.
  const std::pair<BuildingCategory, size_t> categories[] = {{BuildingCategory::Resources, Count<BuildingResources>()},
                                                            {BuildingCategory::Defence, Count<BuildingDefence>()},
                                                            {BuildingCategory::Traps, Count<BuildingTraps>()},
                                                            {BuildingCategory::Army, Count<BuildingArmy>()},
                                                            {BuildingCategory::Wall, Count<BuildingWall>()},
                                                            {BuildingCategory::Hall, Count<BuildingHall>()},
                                                            {BuildingCategory::Obstacle, Count<BuildingObstacle>()},
                                                            {BuildingCategory::Onboarding, Count<BuildingOnboarding>()},
                                                            {BuildingCategory::Uniques, Count<BuildingUnique>()}};
  size_t expected = 0;
  std::set<int> ids;
  for (auto [category, count] : categories) {
    expected += count;
    for (size_t type = 0; type < count; ++type) {
      const BuildingTypeData& t = catalogue.GetTypeData(category, static_cast<int>(type));
      std::string where = BuildingHelper::GetBuildingName(static_cast<int>(category), static_cast<int>(type));
      EXPECT_EQ(t.category, category) << where;
      EXPECT_EQ(t.type, type) << where;
      EXPECT_EQ(t.id,
                Core::BuildingIdGenerator::GenerateBuildingId(static_cast<int>(category), static_cast<int>(type)));
      EXPECT_EQ(t.typeEnumInfo, where);
      EXPECT_FALSE(t.buildingName.empty()) << where;
      EXPECT_FALSE(t.info.empty()) << where;
      EXPECT_FALSE(t.spriteForUI.empty()) << where;
      EXPECT_GE(t.scale, 1) << where;
      EXPECT_LE(t.scale, 4) << where;
      // Obstacles have a tighter upper limit than the 4 allowed to other kinds.
      if (category == BuildingCategory::Obstacle) {
        EXPECT_LE(t.scale, 3) << where;
      }
      if (auto it = footprints.find(where); it != footprints.end()) {
        EXPECT_EQ(t.scale, it->second) << where;
      }
      auto levels = levelsById.find(t.id);
      // A kind with a level table needs one sprite per level, so ten levels need ten sprites.
      // Obstacles, onboarding buildings and uniques are not in Kinds() and need exactly one.
      size_t sprites = levels == levelsById.end() ? 1u : static_cast<size_t>(levels->second);
      EXPECT_EQ(t.buildingSprites.size(), sprites) << where;
      for (const auto& sprite : t.buildingSprites) EXPECT_FALSE(sprite.buildingSprite.empty()) << where;
      ids.insert(t.id);
    }
  }
  // The loop only visits the expected kinds, so the total size is what rules out extra entries,
  // and the number of distinct ids shows that no two kinds share one.
  EXPECT_EQ(catalogue.data.size(), expected);
  EXPECT_EQ(ids.size(), expected);
}

TEST_F(DataSetTest, SoldierTypeCatalogueHoldsEveryKindOnce) {
  auto& catalogue = Load<SoldierTypeDataProvider>(paths::SoldierTypeDataProviderPath);
  const auto& soldiers = Load<SoldierStaticDataWriter>(paths::SoldierStaticDataWriterPath);
  ASSERT_EQ(catalogue.data.size(), Count<BarracksSoldier>());
  // Collects the type stored in each returned record. If two kinds led to records with the same
  // type, the set would end up smaller than the enum.
  std::set<BarracksSoldier> seen;
  for (BarracksSoldier kind : engine::EnumValues<BarracksSoldier>()) {
    SoldierTypeData& t = catalogue.GetData(kind);
    std::string where = engine::EnumName(kind);
    seen.insert(t.type);
    EXPECT_EQ(t.id, static_cast<int>(kind)) << where;
    EXPECT_GT(t.createTime, 0) << where;
    EXPECT_GT(t.attackDamageDelay, 0) << where;
    EXPECT_GT(t.attackAnimationSpeed, 0) << where;
    EXPECT_FALSE(t.Name().empty()) << where;
    EXPECT_FALSE(t.GetSoldierSpriteForUI(true).empty()) << where;
    EXPECT_FALSE(t.GetSoldierSpriteForUI(false).empty()) << where;
    // Fatal because the animator is dereferenced just below.
    ASSERT_NE(t.animator, nullptr) << where;
    // The balance record sets the number of levels, and the animator must have exactly one model
    // for each, so a new soldier level needs art as well.
    size_t levels = soldiers.GetSoldierData(kind).soldierLevelData.size();
    EXPECT_EQ(t.animator->_models.size(), levels) << where;
    for (size_t level = 1; level <= levels; ++level)
      EXPECT_FALSE(t.GetSoldierAnimatorDataByLevel(static_cast<int>(level)).empty()) << where;
    // Only four kinds have a fixed answer here: Balloon and Dragon must be air units, Barbarian
    // and Golem must not be. The others may be either.
    bool flies = t.unitType == WarZone::UnitType::Air;
    if (kind == BarracksSoldier::Balloon || kind == BarracksSoldier::Dragon) {
      EXPECT_TRUE(flies) << where;
    }
    if (kind == BarracksSoldier::Barbarian || kind == BarracksSoldier::Golem) {
      EXPECT_FALSE(flies) << where;
    }
  }
  EXPECT_EQ(seen.size(), Count<BarracksSoldier>());
}

TEST_F(DataSetTest, VisualTablesCoverEveryLevel) {
  size_t wallLevels = tables->wallBuildingStaticData.wallBuildingLevelContent.size();
  auto& binder = Load<BuildingAxisVisualData>(paths::BuildingAxisVisualDataPath);
  // The four side lists, including the two fake ones, need one entry per wall level. The loop
  // after this looks inside the right side only.
  for (const auto* side : {&binder.rightSideBinderSprite, &binder.upSideBinderSprite, &binder.leftSideFakeBinderSprite,
                           &binder.downSideFakeBinderSprite})
    EXPECT_EQ(side->size(), wallLevels);
  for (int level = 1; level <= static_cast<int>(wallLevels); ++level)
    EXPECT_FALSE(binder.GetRightSideBinderSprite(level).mainSprite.empty());

  auto& tank = Load<ElixirStorageTankVisualData>(paths::ElixirStorageTankVisualDataPath);
  // Takes the resource table at position 0 as the storage that the tank sprites belong to, so the
  // index depends on the order of the resource kinds.
  const auto& storageLevels = tables->resourcesBuildingStaticData.resourcesData.at(0).resourcesLevelData;
  ASSERT_EQ(tank.levelData.size(), storageLevels.size());
  // Asks for a sprite at both ends of the fill range, empty and full, at each storage level.
  for (const auto& row : storageLevels) {
    int capacity = row.resourcesSpecificData.capacity;
    EXPECT_FALSE(tank.GetSprite(row.level, capacity, 0).empty());
    EXPECT_FALSE(tank.GetSprite(row.level, capacity, static_cast<float>(capacity)).empty());
  }

  auto& currencies = Load<CurrencySpriteDataProvider>(paths::CurrencySpriteDataProviderPath);
  for (CurrencyType type : engine::EnumValues<CurrencyType>()) EXPECT_FALSE(currencies.GetSprite(type).empty());

  // Read straight from the source tree and parsed by hand, not through Load. A missing or
  // malformed file shows up when it is parsed.
  std::ifstream file(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data/Visuals/SpriteAnimations.json");
  SpriteAnimationData animations;
  animations.FromJson(engine::Json::parse(file));
  ASSERT_FALSE(animations.animations.empty());
  // Runs validation on a copy and expects the same timings as in the file, so stored timings that
  // no longer match their inputs are caught. The float comparison leaves room for rounding.
  SpriteAnimationData validated = animations;
  validated.OnValidate();
  EXPECT_FLOAT_EQ(animations.GetGlobalTimeBetween(), validated.GetGlobalTimeBetween());
  for (size_t i = 0; i < animations.animations.size(); ++i) {
    EXPECT_FLOAT_EQ(animations.animations[i].TimeBetween(), validated.animations[i].TimeBetween());
    EXPECT_FALSE(animations.animations[i].GetSprites().empty());
  }
}

TEST_F(DataSetTest, LootOpponentAndLevelTables) {
  const LootMechanicData& loot = Load<LootingMechanicDataScriptable>(paths::LootingMechanicDataPath).Data;
  // Generic, so the four loot tables can share it whatever their row types. A fatal failure inside
  // leaves only this lambda, so the remaining tables are still checked.
  auto checkByHall = [&](const auto& rows, const char* what) {
    ASSERT_EQ(rows.size(), static_cast<size_t>(HallLevels())) << what;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].TownHallLevel, static_cast<int>(i) + 1) << what;
      EXPECT_GE(rows[i].LootingPercentage, 0) << what;
      EXPECT_LE(rows[i].LootingPercentage, 100) << what;
    }
  };
  checkByHall(loot.StorageLootings, "storage");
  checkByHall(loot.CollectorLootings, "collector");
  checkByHall(loot.ClanCastleLootings, "clan castle");
  checkByHall(loot.TownHallLootings, "town hall");
  // Row i stands for a difference of i hall levels. With as many rows as hall levels the
  // differences run from 0 to one less than that: ten levels give 0 to 9, the widest gap there can
  // be.
  ASSERT_EQ(loot.DiffrenceTownHallsLevels.size(), static_cast<size_t>(HallLevels()));
  for (size_t i = 0; i < loot.DiffrenceTownHallsLevels.size(); ++i)
    EXPECT_EQ(loot.DiffrenceTownHallsLevels[i].Diffrence, static_cast<int>(i));
  EXPECT_GT(loot.VictroyDefeatData.ThirdStarPercentage, loot.VictroyDefeatData.FirstStarPercentage);

  auto& opponent = Load<FakeDataGeneratorBalanceValues>(paths::FakeDataGeneratorBalanceValuesPath);
  for (const auto* rows : {&opponent.goldCapacityLevelData, &opponent.elixirCapacityLevelData}) {
    ASSERT_EQ(rows->size(), static_cast<size_t>(HallLevels()));
    // Only the upper bounds must rise from level to level. Neighbouring ranges may overlap: 100 to
    // 500 followed by 200 to 800 passes.
    int previousMax = 0;
    for (size_t i = 0; i < rows->size(); ++i) {
      const auto& row = (*rows)[i];
      EXPECT_EQ(row.level, static_cast<int>(i) + 1);
      EXPECT_GT(row.fakeDataBalance.minValue, 0);
      EXPECT_LT(row.fakeDataBalance.minValue, row.fakeDataBalance.maxValue);
      EXPECT_GT(row.fakeDataBalance.maxValue, previousMax);
      previousMax = row.fakeDataBalance.maxValue;
    }
  }

  const auto& thresholds = Load<LevelDataContainer>(paths::LevelDataContainerPath).LevelByExperience;
  ASSERT_FALSE(thresholds.empty());
  // The first threshold is 0, so a player without experience already has a level. With less_equal
  // as the order, equal neighbours count as unsorted, so the thresholds must strictly rise: 0, 50,
  // 50 fails.
  EXPECT_EQ(thresholds.front(), 0);
  EXPECT_TRUE(std::is_sorted(thresholds.begin(), thresholds.end(), std::less_equal<>()));
}

TEST_F(DataSetTest, StaticDataProviderNamesBothWriters) {
  auto& provider = Load<StaticDataProvider>(paths::StaticDataProviderPath);
  // Indexes the entries by key. With a doubled key the later entry wins, and a missing key makes
  // at() throw below and fails the test.
  std::map<std::string, engine::ScriptableObject*> byKey;
  for (const auto& entry : provider.dataContent) byKey[entry.key] = entry.baseStaticData;
  // Compares addresses, not contents: the provider must point at the same object that Load
  // returns, so that both routes lead to one set of values.
  EXPECT_EQ(byKey.at("BuildingStaticData"), &Load<BuildingStaticDataWriter>(paths::BuildingStaticDataWriterPath));
  EXPECT_EQ(byKey.at("SoldierStaticData"), &Load<SoldierStaticDataWriter>(paths::SoldierStaticDataWriterPath));
  // The version list must have as many entries as the provider has data sets.
  EXPECT_EQ(provider.StaticDataVersion().content.size(), provider.dataContent.size());
}
