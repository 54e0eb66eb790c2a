/*
 * Covers two lookups over static game data: how many buildings of a kind a hall level permits, and
 * which gold or elixir amount is drawn from a level's range. The condition tests build their
 * tables in memory, query them by category and raw type number, and in two tests capture the
 * console to compare what was logged. The balance tests share a fixture that resets process state,
 * seeds the random generator and fills five level rows before each test. Both halves pin down the
 * fallback when no row matches the level asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "game/data/static/BuildingCreationConditions.h"
#include "game/data/static/FakeDataGeneratorBalanceValues.h"

using namespace Global::Data;

namespace {
// Hall level first, then the permitted count. Levels 2 and 4 are left out on purpose, so a lookup
// can land on a level without a row of its own.
const std::vector<Conditions> kRows = {{1, 1}, {3, 2}, {5, 4}};

// The same rows under one kind of each category that has conditions.
BuildingCreationConditions Everywhere(const std::vector<Conditions>& rows) {
  BuildingCreationConditions c;
  // ElixirStorage gets a record with no rows, which lets a later test tell "found but empty" from
  // "not found".
  c.resourcesBuildingConditions = {{BuildingResources::ElixirStorage, {}}, {BuildingResources::GoldCollector, rows}};
  c.defenceBuildingConditions = {{BuildingDefence::Mortar, rows}};
  c.trapsBuildingConditions = {{BuildingTraps::Tornado, rows}};
  c.armyBuildingConditions = {{BuildingArmy::Laboratory, rows}};
  c.wallBuildingConditions = {{BuildingWall::Wall, rows}};
  return c;
}

// The type is a plain int because each category numbers its kinds with its own enum.
struct Kind {
  BuildingCategory category;
  int type;
};
// These numbers must stay in step with the kinds filled by Everywhere, for example Resources 2 for
// GoldCollector. A mismatch would give {0, 0} and logged errors instead of the rows.
const Kind kKinds[] = {{BuildingCategory::Resources, 2},
                       {BuildingCategory::Defence, 3},
                       {BuildingCategory::Traps, 6},
                       {BuildingCategory::Army, 2},
                       {BuildingCategory::Wall, 0}};
}  // namespace

TEST(CreationConditionsTest, CurrentAndNextRowsOfEveryCategory) {
  struct Case {
    int hallLevel;
    Conditions current;
    bool hasNext;
    Conditions next;
  };
  // The current row needs an exact level match, so hall 2 gives {0, 0} rather than {1, 1}. The
  // next row is then sought from a count of 0, which is why halls 2 and 9 both lead back to {1,
  // 1}.
  const Case cases[] = {
      {1, {1, 1}, true, {3, 2}},  {2, {0, 0}, true, {1, 1}}, {3, {3, 2}, true, {5, 4}},
      {5, {5, 4}, false, {0, 0}}, {9, {0, 0}, true, {1, 1}},
  };
  BuildingCreationConditions conditions = Everywhere(kRows);
  engine::ConsoleCapture console;
  for (const Kind& kind : kKinds)
    for (const Case& c : cases) {
      std::string label = engine::EnumName(kind.category) + " at hall " + std::to_string(c.hallLevel);
      EXPECT_EQ(conditions.GetCurrentCondition(kind.category, kind.type, c.hallLevel), c.current) << label;
      // Starts from a value no row holds, which shows that the output is overwritten with {0, 0}
      // even when the call returns false.
      Conditions next{9, 9};
      EXPECT_EQ(conditions.GetNextCondition(kind.category, kind.type, c.hallLevel, next), c.hasNext) << label;
      EXPECT_EQ(next, c.next) << label;
    }
  EXPECT_TRUE(console.entries().empty());
}

TEST(CreationConditionsTest, NextRowIsTheLowestHallLevelThatAllowsMore) {
  // Deliberately unsorted. From level 1 with a count of 1, the row {2, 1} allows no more, and the
  // lowest level among the remaining rows is 4.
  BuildingCreationConditions conditions = Everywhere({{1, 1}, {6, 3}, {4, 3}, {4, 5}, {2, 1}});
  Conditions next;
  ASSERT_TRUE(conditions.GetNextCondition(BuildingCategory::Wall, 0, 1, next));
  EXPECT_EQ(next, (Conditions{4, 3}));  // the first of the two rows at level 4
  ASSERT_TRUE(conditions.GetNextCondition(BuildingCategory::Wall, 0, 4, next));
  EXPECT_EQ(next, (Conditions{4, 5}));  // the level's own first row sets "current"
}

TEST(CreationConditionsTest, KindsWithoutConditionsLogOrAnswerFalse) {
  BuildingCreationConditions conditions = Everywhere(kRows);
  // The first two categories have no condition table at all; the last two have a table but no
  // record for that kind.
  const Kind none[] = {{BuildingCategory::Obstacle, 4},
                       {BuildingCategory::Hall, 0},
                       {BuildingCategory::Defence, 7},
                       {BuildingCategory::Resources, 3}};
  for (const Kind& kind : none) {
    engine::ConsoleCapture console;
    EXPECT_EQ(conditions.GetCurrentCondition(kind.category, kind.type, 3), (Conditions{0, 0}));
    EXPECT_EQ(console.Messages(engine::LogType::Error),
              (std::vector<std::string>{"Building ID is : " + std::to_string(static_cast<int>(kind.category)) + " + " +
                                            std::to_string(kind.type),
                                        "Building category not found!"}));
    // Drops the two errors just checked, so the emptiness check below speaks for GetNextCondition
    // alone.
    console.Clear();
    Conditions next{7, 7};
    EXPECT_FALSE(conditions.GetNextCondition(kind.category, kind.type, 3, next));
    EXPECT_EQ(next, (Conditions{0, 0}));
    EXPECT_TRUE(console.entries().empty());
  }
  // A kind whose record has no rows is found: no errors, nothing current or next.
  engine::ConsoleCapture console;
  EXPECT_EQ(conditions.GetCurrentCondition(BuildingCategory::Resources, 0, 3), (Conditions{0, 0}));
  Conditions next;
  EXPECT_FALSE(conditions.GetNextCondition(BuildingCategory::Resources, 0, 3, next));
  EXPECT_TRUE(console.entries().empty());
}

TEST(CreationConditionsTest, GetConditionsTakesTheFirstRecordOfTheKind) {
  BuildingCreationConditions conditions;
  // Two records for one kind: the first wins, so the count read back is 1 and not 9.
  conditions.defenceBuildingConditions = {{BuildingDefence::Cannon, {{1, 1}}}, {BuildingDefence::Cannon, {{1, 9}}}};
  ASSERT_NE(conditions.GetConditions(BuildingDefence::Cannon), nullptr);
  EXPECT_EQ(conditions.GetConditions(BuildingDefence::Cannon)->front().howManyCanCreate, 1);
  EXPECT_EQ(conditions.GetConditions(BuildingDefence::XBow), nullptr);
  EXPECT_EQ(conditions.GetConditions(BuildingWall::Wall), nullptr);
}

class OpponentBalanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetForTests();
    // A fixed seed repeats the same draws on each run, so the range checks cannot fail
    // intermittently.
    engine::Random::InitState(42);
    for (int level = 1; level <= 5; ++level) {
      // Gold ranges have equal ends, making the draw predictable, while elixir ranges are 50 wide:
      // level 3 runs from 300 to 350.
      balance.goldCapacityLevelData.push_back({level, {level * 1000, level * 1000}});
      balance.elixirCapacityLevelData.push_back({level, {level * 100, level * 100 + 50}});
    }
    // Puts the last row below the other gold rows, so a result from 500 to 599 can only have come
    // from the fallback to that row.
    balance.goldCapacityLevelData.back().fakeDataBalance = {500, 600};
  }
  FakeDataGeneratorBalanceValues balance;
};

TEST_F(OpponentBalanceTest, CapacitiesDrawFromTheLevelRowOrTheLast) {
  EXPECT_EQ(balance.GetGoldCapacity(2), 2000);  // equal ends give the lower end
  EXPECT_EQ(balance.GetGoldCapacity(4), 4000);
  for (int i = 0; i < 50; ++i) {
    int fromLast = balance.GetGoldCapacity(7);
    EXPECT_GE(fromLast, 500);
    EXPECT_LT(fromLast, 600);
    int elixir = balance.GetElixirCapacity(3);
    EXPECT_GE(elixir, 300);
    EXPECT_LT(elixir, 350);
  }
}

TEST_F(OpponentBalanceTest, CurrencyUsesTheCapacityOnlyWithoutALevelRow) {
  EXPECT_EQ(balance.GetCurrentGoldCurrency(3, 5), 3000);  // the row's range, not the capacity
  int highest = 0;
  for (int i = 0; i < 200; ++i) {
    // Level 7 has no row, so the last row supplies the minimum of 500 and the capacity argument
    // replaces its maximum, giving 500 to 799.
    int gold = balance.GetCurrentGoldCurrency(7, 800);
    EXPECT_GE(gold, 500);
    EXPECT_LT(gold, 800);
    highest = std::max(highest, gold);
    // A level below the first row falls back to the last one too; its elixir minimum is 5 * 100 =
    // 500.
    int elixir = balance.GetCurrentElixirCurrency(0, 700);
    EXPECT_GE(elixir, 500);
    EXPECT_LT(elixir, 700);
  }
  // If the row's maximum of 600 still bounded the draw, the highest value could not pass 599.
  EXPECT_GE(highest, 600);  // beyond the last row's own maximum
}

TEST_F(OpponentBalanceTest, EmptyTablesFail) {
  // With no last row to fall back on, a capacity argument does not help either, since the minimum
  // still has to come from a row.
  FakeDataGeneratorBalanceValues empty;
  EXPECT_THROW(empty.GetGoldCapacity(1), engine::LookupError);
  EXPECT_THROW(empty.GetElixirCapacity(1), engine::LookupError);
  EXPECT_THROW(empty.GetCurrentGoldCurrency(1, 100), engine::LookupError);
  EXPECT_THROW(empty.GetCurrentElixirCurrency(1, 100), engine::LookupError);
}
