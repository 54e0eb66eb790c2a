/*
 * Checks the static building, obstacle and soldier tables: lookups of price, time and level, the
 * limits set by the hall level, table files with includes, and updates from JSON text. Small
 * builders make table rows, and Tables joins them into one set that several tests share and modify
 * as their own copy. The file tests write JSON into a temporary folder and load it through the
 * asset database, where includes are expanded before the rows are read. A recurring rule is that
 * the first matching row wins; what a miss does differs by table, from an exception to a warning
 * with defaults to an empty record.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/data/static/BuildingStaticData.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "game/data/static/StaticDataProvider.h"
#include "game/data/static/TableIncludes.h"
#include "game/data/types/BuildingTypeData.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TempFolder.h"

using namespace Global::Data;

namespace {

// Makes the content with two prices. The second is a fixed 7 Elixir, so a test can tell when code
// reads or changes more than the first price.
BuildingCommonContentStaticData Content(CurrencyType currency, int cost, int minutes, int hallLevel = 1) {
  BuildingCommonContentStaticData content;
  content.costStaticData = {{currency, cost}, {CurrencyType::Elixir, 7}};
  content.buildTime.minutes = minutes;
  content.townHallLevelRequired = hallLevel;
  return content;
}

// The level doubles as the build time in minutes, so the time found also tells which row it came
// from: 180 seconds means level 3.
ResourcesLevelData ResourcesLevel(int level, int cost, int capacity = 0) {
  ResourcesLevelData row;
  row.level = level;
  row.resourcesSpecificData.capacity = capacity;
  row.buildingCommonContentStaticData = Content(CurrencyType::Elixir, cost, level);
  return row;
}

// The build time is fixed at 5 minutes, so army rows differ by level, hall level and cost.
ArmyBuildingLevelData ArmyLevel(int level, int hallLevel, int cost = 100) {
  ArmyBuildingLevelData row;
  row.level = level;
  row.commonContent = Content(CurrencyType::Elixir, cost, 5, hallLevel);
  return row;
}

// A small table: kinds stored out of their number order where the lookups
// search by kind, so that a lookup by position would give the wrong row.
BuildingStaticData Tables() {
  BuildingStaticData t;
  // Level 3 stands before level 1 on purpose, which separates a lookup by position from one by the
  // level field.
  ResourcesData gold{BuildingResources::GoldStorage, {ResourcesLevel(3, 3000, 30), ResourcesLevel(1, 1000, 10)}};
  ResourcesData elixir{BuildingResources::ElixirStorage, {ResourcesLevel(1, 111, 15)}};
  t.resourcesBuildingStaticData.resourcesData = {gold, elixir};

  DefenceBuildingLevelData archer1;
  archer1.level = 1;
  archer1.buildingData = Content(CurrencyType::Gold, 250, 10);
  DefenceBuildingData archer{BuildingDefence::ArcherTower, {archer1}};
  // The mortar has a table without rows, a different failure from a kind with no table at all.
  DefenceBuildingData empty{BuildingDefence::Mortar, {}};
  t.defenceBuildingStaticData.defenceBuildingData = {archer, empty};

  TrapLevelData bomb1;
  bomb1.level = 1;
  bomb1.buildingData = Content(CurrencyType::Gold, 400, 20);
  // The spring trap comes first and has no levels, so taking the first table for a bomb would
  // fail.
  t.trapBuildingStaticData.trapStaticData = {{TrapType::Spring, {}}, {TrapType::Bomb, {bomb1}}};

  t.armyBuildingStaticData.armyStaticData = {{BuildingArmy::Laboratory, {ArmyLevel(1, 3, 900)}},
                                             {BuildingArmy::Barracks, {ArmyLevel(1, 1, 200)}}};
  // Walls and the hall have a single kind, so their tables hold levels directly and need no search
  // by kind.
  t.wallBuildingStaticData.wallBuildingLevelContent = {{1, Content(CurrencyType::Gold, 50, 1)},
                                                       {2, Content(CurrencyType::Gold, 500, 2)}};
  t.hallBuildingStaticData.hallBuildingLevelContent = {{1, Content(CurrencyType::Gold, 0, 0)},
                                                       {2, Content(CurrencyType::Gold, 1000, 60)}};
  return t;
}

// Sets the type as a raw number, since its meaning depends on the category: type 0 is a different
// building in each. It changes the holder passed in and returns that same object.
BuildingTypeData& TypeOf(BuildingTypeData& holder, BuildingCategory category, int type) {
  holder.category = category;
  holder.type = static_cast<uint8_t>(type);
  return holder;
}

}  // namespace

// 86400 + 7200 + 180 + 4 = 93784. Both texts leave out larger units that are zero, but for exactly
// one hour the static form stops at the minutes while the dynamic one also shows "0s".
TEST(BuildTimeTest, TotalSecondsAndTexts) {
  BuildTime t{1, 2, 3, 4};
  EXPECT_EQ(t.TotalSeconds(), 93784);
  EXPECT_EQ(t.GetStringForStaticDate(), "1d, 2h, 3m, 4s");
  EXPECT_EQ(t.GetStringForDynamicDate(), "1d, 2h, 3m, 4s");
  BuildTime hour{0, 1, 0, 0};
  EXPECT_EQ(hour.GetStringForStaticDate(), "1h, 0m");
  EXPECT_EQ(hour.GetStringForDynamicDate(), "1h, 0m, 0s");
}

// 100000 days are 8640000000 seconds, beyond the int limit, so the result is held at the nearest
// end of the range in either direction.
TEST(BuildTimeTest, TotalSecondsSaturatesInsteadOfOverflowing) {
  EXPECT_EQ((BuildTime{100000, 0, 0, 0}).TotalSeconds(), INT_MAX);
  EXPECT_EQ((BuildTime{-100000, 0, 0, 0}).TotalSeconds(), INT_MIN);
}

// Returns the highest level whose required hall level has been reached, and 0 when none has.
TEST(ArmyTablesTest, MaxLevelIsTheHighestOpenAtTheHallLevel) {
  ArmyBuildingStaticData army;
  army.armyStaticData = {
      {BuildingArmy::Barracks, {ArmyLevel(1, 1), ArmyLevel(2, 1), ArmyLevel(3, 2), ArmyLevel(4, 3)}},
      {BuildingArmy::Laboratory, {ArmyLevel(1, 2), ArmyLevel(2, 5)}},
  };
  // Levels 1 and 2 open at hall 1, level 3 at hall 2 and level 4 at hall 3. Hall 0 opens none, and
  // hall 9 cannot go beyond the last row.
  const std::pair<int, int> barracks[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {9, 4}};
  for (auto [hall, level] : barracks) EXPECT_EQ(army.GetMaxBarracksLevel(hall), level) << hall;
  // The academy query reads the laboratory table, whose first level needs hall 2. Hall 4 gives
  // level 1, because level 2 needs hall 5.
  EXPECT_EQ(army.GetMaxAcademyLevel(1), 0);
  EXPECT_EQ(army.GetMaxAcademyLevel(4), 1);
  // A kind with no table gives 0 and does not throw, unlike the price and time lookups.
  EXPECT_EQ(army.GetMaxArmyLevel(9, BuildingArmy::ArmyCamp), 0);

  // Every table of the kind counts, not only the first.
  army.armyStaticData.push_back({BuildingArmy::Barracks, {ArmyLevel(7, 2)}});
  // The second barracks table adds level 7 at hall 2, which beats the 3 found in the first.
  EXPECT_EQ(army.GetMaxBarracksLevel(2), 7);
}

// Finds the table by the kind's number and takes its first price and build time. Obstacles,
// uniques and decorations are not looked up here and give 0 Gold and no time.
TEST(BuildingStaticDataTest, CostAndTimeComeFromLevelOneOfTheKind) {
  struct Case {
    BuildingCategory category;
    int type;
    BuildingCommonCostStaticData cost;
    int seconds;
  };
  // Army types 0 and 2 are stored in reverse order, and the bomb, type 0, stands second among the
  // traps. A lookup by position would give other prices.
  const Case cases[] = {
      {BuildingCategory::Resources, 3, {CurrencyType::Elixir, 3000}, 180},  // first row, whatever its level field
      {BuildingCategory::Resources, 0, {CurrencyType::Elixir, 111}, 60},
      {BuildingCategory::Defence, 1, {CurrencyType::Gold, 250}, 600},
      {BuildingCategory::Traps, 0, {CurrencyType::Gold, 400}, 1200},
      {BuildingCategory::Army, 0, {CurrencyType::Elixir, 200}, 300},
      {BuildingCategory::Army, 2, {CurrencyType::Elixir, 900}, 300},
      {BuildingCategory::Wall, 0, {CurrencyType::Gold, 50}, 60},
      {BuildingCategory::Hall, 0, {CurrencyType::Gold, 0}, 0},
      {BuildingCategory::Obstacle, 4, {CurrencyType::Gold, 0}, 0},
      {BuildingCategory::Uniques, 0, {CurrencyType::Gold, 0}, 0},
      {BuildingCategory::Decoration, 0, {CurrencyType::Gold, 0}, 0},
  };
  BuildingStaticData tables = Tables();
  for (const auto& c : cases) {
    BuildingTypeData typeData;
    TypeOf(typeData, c.category, c.type);
    EXPECT_EQ(tables.GetCostData(typeData), c.cost) << engine::EnumName(c.category) << c.type;
    EXPECT_EQ(tables.GetBuildTime(typeData).TotalSeconds(), c.seconds) << engine::EnumName(c.category) << c.type;
  }
}

// Two failures have their own message: no table for the kind, or a table without a first level.
// The text names the category and the kind number, so a gap in the data can be traced.
TEST(BuildingStaticDataTest, MissingKindsLevelsAndPricesFail) {
  struct Case {
    BuildingCategory category;
    int type;
    const char* message;
  };
  const Case cases[] = {
      {BuildingCategory::Defence, 5, "No level table for Defence kind 5"},
      {BuildingCategory::Defence, 3, "No level 1 in the table of Defence kind 3"},
      {BuildingCategory::Traps, 2, "No level 1 in the table of Traps kind 2"},
      {BuildingCategory::Army, 1, "No level table for Army kind 1"},
  };
  BuildingStaticData tables = Tables();
  for (const auto& c : cases) {
    BuildingTypeData typeData;
    TypeOf(typeData, c.category, c.type);
    try {
      tables.GetCostData(typeData);
      // Reached when the lookup returns instead of throwing, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.message;
    } catch (const engine::LookupError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // The time lookup goes through the same search and must fail for the same kinds.
    EXPECT_THROW(tables.GetBuildTime(typeData), engine::LookupError) << c.message;
  }

  BuildingTypeData wall;
  TypeOf(wall, BuildingCategory::Wall, 0);
  // With the prices gone the row still exists, so the cost lookup fails while the time lookup
  // works. Once the rows are cleared below, the time fails too.
  tables.wallBuildingStaticData.wallBuildingLevelContent.front().commonContent.costStaticData.clear();
  EXPECT_THROW(tables.GetCostData(wall), engine::LookupError);
  EXPECT_EQ(tables.GetBuildTime(wall).TotalSeconds(), 60);  // the time needs no price
  tables.wallBuildingStaticData.wallBuildingLevelContent.clear();
  EXPECT_THROW(tables.GetBuildTime(wall), engine::LookupError);
}

// Here the level field decides, not the position: level 3 is the first gold row and level 1 the
// second. This differs from the cost lookup, which takes the first row.
TEST(BuildingStaticDataTest, ResourcesLevelIsFoundByItsLevelField) {
  BuildingStaticData tables = Tables();
  const auto& resources = tables.resourcesBuildingStaticData;
  EXPECT_EQ(resources.GetResourcesLevelData(BuildingResources::GoldStorage, 3).resourcesSpecificData.capacity, 30);
  EXPECT_EQ(resources.GetResourcesLevelData(BuildingResources::GoldStorage, 1).resourcesSpecificData.capacity, 10);
  EXPECT_EQ(resources.GetResourcesLevelData(BuildingResources::ElixirStorage, 1).resourcesSpecificData.capacity, 15);
  // The kind is present but lacks level 2, so the message names the level. The next lookup has no
  // table at all and gets the other message.
  try {
    resources.GetResourcesLevelData(BuildingResources::GoldStorage, 2);
    ADD_FAILURE();
  } catch (const engine::LookupError& e) {
    EXPECT_STREQ(e.what(), "Resources level table of GoldStorage has no level 2");
  }
  try {
    resources.GetResourcesLevelData(BuildingResources::GoldCollector, 1);
    ADD_FAILURE();
  } catch (const engine::LookupError& e) {
    EXPECT_STREQ(e.what(), "No resources level table for GoldCollector");
  }
}

// Sets the first price of each level to 1 and leaves the second as it was. Obstacles and huts keep
// their values.
TEST(BuildingStaticDataTest, TestModePricesEveryPricedLevelAtOne) {
  BuildingStaticData tables = Tables();
  ObstacleStaticData tree;
  tree.content.costStaticData = {CurrencyType::Elixir, 100};
  tables.obstacleBuildingStaticData.obstacleStaticData = {tree};
  tables.uniquesBuildingStaticData.hutBuildingStaticData.levelData = {{1, 250, {}}};
  // Removes the archer tower's prices, so that test mode meets an empty list. It has to skip that
  // row, neither reading a first element nor adding one.
  tables.defenceBuildingStaticData.defenceBuildingData[0]
      .defenceBuildingLevelData[0]
      .buildingData.costStaticData.clear();

  tables.TestMode();
  for (const auto& row : tables.resourcesBuildingStaticData.resourcesData[0].resourcesLevelData) {
    EXPECT_EQ(row.buildingCommonContentStaticData.costStaticData[0].cost, 1);
    EXPECT_EQ(row.buildingCommonContentStaticData.costStaticData[1].cost, 7);  // only the price
  }
  EXPECT_EQ(tables.trapBuildingStaticData.trapStaticData[1].trapLevelData[0].buildingData.costStaticData[0].cost, 1);
  EXPECT_EQ(
      tables.armyBuildingStaticData.armyStaticData[0].armyBuildingLevelData[0].commonContent.costStaticData[0].cost, 1);
  EXPECT_EQ(tables.wallBuildingStaticData.wallBuildingLevelContent[1].commonContent.costStaticData[0].cost, 1);
  // This price was 0 before, so test mode can raise a price as well as lower it.
  EXPECT_EQ(tables.hallBuildingStaticData.hallBuildingLevelContent[0].commonContent.costStaticData[0].cost, 1);
  EXPECT_TRUE(tables.defenceBuildingStaticData.defenceBuildingData[0]
                  .defenceBuildingLevelData[0]
                  .buildingData.costStaticData.empty());
  EXPECT_EQ(tables.obstacleBuildingStaticData.obstacleStaticData[0].content.costStaticData.cost, 100);
  EXPECT_EQ(tables.uniquesBuildingStaticData.hutBuildingStaticData.levelData[0].price, 250);
}

// Both rows are big rocks and the second costs 1, so a lookup that took the last match would show
// up at once.
TEST(ObstacleTablesTest, LookupsTakeTheFirstRowOfTheKind) {
  ObstacleBuildingStaticData obstacles;
  ObstacleStaticData first, second;
  first.content.type = BuildingObstacle::BigRock;
  first.content.costStaticData = {CurrencyType::Gold, 800};
  first.content.removeTime.seconds = 45;
  first.content.removalReward = {{CurrencyType::Elixir, 160}, 8};
  second = first;
  second.content.costStaticData.cost = 1;
  obstacles.obstacleStaticData = {first, second};

  // Opened before the lookups so that it records any warning; a found kind must log nothing.
  engine::ConsoleCapture console;
  EXPECT_EQ(obstacles.GetCostData(BuildingObstacle::BigRock), (BuildingCommonCostStaticData{CurrencyType::Gold, 800}));
  EXPECT_EQ(obstacles.GetRemoveTime(BuildingObstacle::BigRock).TotalSeconds(), 45);
  RemovalReward reward = obstacles.GetReward(BuildingObstacle::BigRock);
  EXPECT_EQ(reward.removalRewardCost, (BuildingCommonCostStaticData{CurrencyType::Elixir, 160}));
  EXPECT_EQ(reward.experience, 8);
  EXPECT_TRUE(console.entries().empty());
}

// A missing obstacle kind is not an error: each lookup logs one warning and returns zero values.
TEST(ObstacleTablesTest, MissingKindsWarnAndGiveDefaults) {
  ObstacleBuildingStaticData obstacles;
  obstacles.obstacleStaticData.resize(1);
  obstacles.obstacleStaticData[0].content.type = BuildingObstacle::Pool;
  // The one row that exists has a non-zero reward, so falling back to it would be noticed.
  obstacles.obstacleStaticData[0].content.removalReward = {{CurrencyType::Elixir, 5}, 5};

  engine::ConsoleCapture console;
  EXPECT_EQ(obstacles.GetCostData(BuildingObstacle::GemBox), (BuildingCommonCostStaticData{CurrencyType::Gold, 0}));
  EXPECT_EQ(obstacles.GetRemoveTime(BuildingObstacle::Swamp).TotalSeconds(), 0);
  RemovalReward reward = obstacles.GetReward(BuildingObstacle::Ivy);
  EXPECT_EQ(reward.removalRewardCost, (BuildingCommonCostStaticData{CurrencyType::Gold, 0}));
  EXPECT_EQ(reward.experience, 0);
  // The warnings come in call order and name the kind asked for. The reward lookup uses the same
  // "default cost" wording as the cost lookup.
  EXPECT_EQ(console.Messages(engine::LogType::Warning),
            (std::vector<std::string>{"Obstacle type is not found! Used default cost! Type = GemBox",
                                      "Obstacle type is not found! Used default remove time! Type = Swamp",
                                      "Obstacle type is not found! Used default cost! Type = Ivy"}));
}

// OnValidate writes a one-line description for each obstacle row: kind, subtype, cost with
// currency, remove time, experience and the last two numbers. Whole floats lose their decimals, so
// 12.0 prints as %12, and an empty reward prints 0xp.
TEST(ObstacleTablesTest, AuthoringLabelNamesTheRow) {
  BuildingStaticData tables;
  ObstacleStaticData rock;
  rock.content = {BuildingObstacle::BigRock,
                  BuildingObstacleSubType::OneOff,
                  {CurrencyType::Gold, 800},
                  {0, 0, 0, 45},
                  {{CurrencyType::Elixir, 160}, 8},
                  2.5f,
                  1};
  ObstacleStaticData tree;
  tree.content = {BuildingObstacle::LittleTree,
                  BuildingObstacleSubType::Renewable,
                  {CurrencyType::Elixir, 100},
                  {0, 0, 1, 30},
                  {},
                  12.0f,
                  4};
  tables.obstacleBuildingStaticData.obstacleStaticData = {rock, tree};
  tables.OnValidate();
  EXPECT_EQ(tables.obstacleBuildingStaticData.obstacleStaticData[0].description,
            "BigRock, OneOff, 800Gold, 45s, 8xp, %2.5, 1");
  EXPECT_EQ(tables.obstacleBuildingStaticData.obstacleStaticData[1].description,
            "LittleTree, Renewable, 100Elixir, 1m, 30s, 0xp, %12, 4");
}

// Gives each test its own temporary folder as the data path, so asset and include names resolve to
// files the test has written.
class TableFilesTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    engine::Paths::SetDataPath(folder.path());
  }
  TempFolder folder;
};

TEST_F(TableFilesTest, IncludesAreReplacedByTheirFilesAtAnyDepth) {
  // The outer file pulls in the wall table, which pulls in a row from inside an array. Names are
  // relative to the data path and leave out the .json extension.
  folder.Write("Tables/Wall.json", R"({"wallBuildingLevelContent": [{"include": "Tables/Rows/Wall1"}]})");
  folder.Write("Tables/Rows/Wall1.json", R"({"level": 1, "commonContent": {"health": 300}})");
  folder.Write("Writer.json", R"({"$type": "BuildingStaticDataWriter",
      "staticData": {"wallBuildingStaticData": {"include": "Tables/Wall"},
                     "hallBuildingStaticData": {"hallBuildingLevelContent": [{"level": 1}, {"level": 2}]}}})");
  auto& writer = Load<BuildingStaticDataWriter>("Writer");
  ASSERT_EQ(writer.Data().wallBuildingStaticData.wallBuildingLevelContent.size(), 1u);
  EXPECT_EQ(writer.Data().wallBuildingStaticData.wallBuildingLevelContent[0].commonContent.health, 300);
  // A table written directly in the file can stand beside an included one and is read as it is.
  EXPECT_EQ(writer.Data().hallBuildingStaticData.hallBuildingLevelContent.size(), 2u);
}

TEST_F(TableFilesTest, BadIncludesFailNamingTheInclude) {
  // The two files include each other, so expansion would not end by itself. A depth limit turns
  // the loop into an error.
  folder.Write("Loop/A.json", R"({"include": "Loop/B"})");
  folder.Write("Loop/B.json", R"({"include": "Loop/A"})");
  folder.Write("Broken.json", R"({"level": )");
  struct Case {
    const char* json;
    const char* message;
  };
  // A path must be relative and may not contain empty, "." or ".." parts. An include object must
  // hold a string and no other key, because the file replaces the whole object and a neighbouring
  // key would be lost.
  const Case cases[] = {
      {R"({"include": "../secret"})", "Table include '../secret': not a valid resource path"},
      {R"({"include": "/etc/passwd"})", "Table include '/etc/passwd': not a valid resource path"},
      {R"({"include": "Loop//A"})", "Table include 'Loop//A': not a valid resource path"},
      {R"({"include": "Loop/./A"})", "Table include 'Loop/./A': not a valid resource path"},
      {R"({"include": "Missing"})", "Table include 'Missing': no file"},
      {R"({"include": "Broken"})", "Table include 'Broken': not valid JSON"},
      {R"({"include": "Loop/A"})", "nested too deep"},
      {R"([{"include": "Loop/A", "level": 2}])", "must be {\"include\": \"<resource path>\"} alone"},
      {R"({"include": 5})", "must be {\"include\": \"<resource path>\"} alone"},
  };
  for (const auto& c : cases) {
    try {
      ExpandTableIncludes(engine::Json::parse(c.json));
      ADD_FAILURE() << c.json;
    } catch (const engine::ParseError& e) {
      // Searches for a part of the message, since some cases give just the part that matters and
      // leave out the rest.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// The error must come through the asset load rather than leave a half-filled table. It is checked
// for both writers, once with the include as the whole record and once inside an array.
TEST_F(TableFilesTest, ABadIncludeFailsTheAssetLoad) {
  folder.Write("Writer.json", R"({"$type": "BuildingStaticDataWriter", "staticData": {"include": "Nowhere"}})");
  EXPECT_THROW(engine::AssetDatabase::Current().Load("Writer"), engine::ParseError);
  folder.Write("Soldiers.json", R"({"$type": "SoldierStaticDataWriter",
      "soldierStaticData": {"soldierData": [{"include": "Nowhere"}]}})");
  EXPECT_THROW(engine::AssetDatabase::Current().Load("Soldiers"), engine::ParseError);
}

// A good text replaces the whole table. A bad one throws and the previous table stays, which the
// unchanged count of two rows shows.
TEST(StaticDataWriterTest, UpdatesReplaceTheRecordOrKeepItOnFailure) {
  BuildingStaticDataWriter writer;
  writer.OnUpdateData(R"({"wallBuildingStaticData": {"wallBuildingLevelContent": [{"level": 1}, {"level": 2}]}})");
  EXPECT_EQ(writer.Data().wallBuildingStaticData.wallBuildingLevelContent.size(), 2u);
  // Covers broken syntax, valid JSON whose root is not an object, and a member of the wrong type
  // deep inside.
  for (const char* bad :
       {"{not json", "null", "[]", R"({"wallBuildingStaticData": {"wallBuildingLevelContent": 3}})"}) {
    EXPECT_THROW(writer.OnUpdateData(bad), engine::ParseError) << bad;
    EXPECT_EQ(writer.Data().wallBuildingStaticData.wallBuildingLevelContent.size(), 2u) << bad;
  }

  SoldierStaticDataWriter soldiers;
  // Kind 2 in the text is the giant, so this also checks that numbers are read as soldier kinds.
  soldiers.OnUpdateData(R"({"soldierData": [{"barackSoldierType": 2, "soldierLevelData": [{"level": 1}]}]})");
  EXPECT_EQ(soldiers.GetSoldierData(BarracksSoldier::Giant).soldierLevelData.size(), 1u);
  EXPECT_THROW(soldiers.OnUpdateData("null"), engine::ParseError);
  EXPECT_EQ(soldiers.SoldierStaticData().soldierData.size(), 1u);
}

// A missing soldier kind gives a default record instead of an error. Its kind reads Barbarian, the
// default value, so a caller has to look at the empty level list to recognise a miss.
TEST(StaticDataWriterTest, MissingSoldierKindGivesTheEmptyRecord) {
  SoldierStaticDataWriter soldiers;
  SoldierData archer;
  archer.barackSoldierType = BarracksSoldier::Archer;
  archer.barracksStaticData.housingSpace = 1;
  archer.soldierLevelData.resize(3);
  soldiers.soldierStaticData.soldierData = {archer, archer};
  // The addresses are compared because both archers are equal in value: the result must be the
  // first stored record itself, not a copy.
  EXPECT_EQ(&soldiers.GetSoldierData(BarracksSoldier::Archer), &soldiers.soldierStaticData.soldierData[0]);
  const SoldierData& none = soldiers.GetSoldierData(BarracksSoldier::Witch);
  EXPECT_EQ(none.barackSoldierType, BarracksSoldier::Barbarian);
  EXPECT_EQ(none.barracksStaticData.housingSpace, 0);
  EXPECT_TRUE(none.soldierLevelData.empty());
}

// Each text goes to the first asset registered under its key. The second "Walls" entry stays
// empty.
TEST(StaticDataProviderTest, TextsGoToTheAssetOfTheirKey) {
  BuildingStaticDataWriter first, second;
  StaticDataProvider provider;
  provider.dataContent = {{"Walls", &first}, {"Walls", &second}, {"Empty", nullptr}};
  provider.UpdateStaticData({{"Walls", R"({"wallBuildingStaticData": {"wallBuildingLevelContent": [{"level": 1}]}})"}});
  EXPECT_EQ(first.Data().wallBuildingStaticData.wallBuildingLevelContent.size(), 1u);
  EXPECT_TRUE(second.Data().wallBuildingStaticData.wallBuildingLevelContent.empty());

  // A key with no entry and an entry with a null asset both throw, so an update for a table that
  // cannot take it is not silently dropped.
  EXPECT_THROW(provider.UpdateStaticData({{"Unknown", "{}"}}), engine::LookupError);
  EXPECT_THROW(provider.UpdateStaticData({{"Empty", "{}"}}), engine::LookupError);

  provider.staticDataVersion.content = {{"Walls", 1.0f}, {"Walls", 1.0f}};
  provider.UpdateStaticDataVersion("Walls", 2.5f);
  // Unlike a text update, a version for an unknown key is ignored. For a repeated key the first
  // entry alone changes, to 2.5, and the second keeps 1.
  provider.UpdateStaticDataVersion("Unknown", 9.0f);
  EXPECT_FLOAT_EQ(provider.StaticDataVersion().content[0].version, 2.5f);
  EXPECT_FLOAT_EQ(provider.StaticDataVersion().content[1].version, 1.0f);
}
