// The upgrade conditions on the authored balance tables (or a small table of
// our own where the case needs one), evaluated as the upgrade parts do: with
// [unique id, VillageCurrencyManager*].
#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "game/core/conditions/ConditionGroup.h"
#include "game/core/conditions/VillageUpgradeConditionStrategy.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/events/VillageEvents.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/data/DataPaths.h"
#include "game/village/buildings/InVillageBuildingPrefabData.h"
#include "game/village/conditions/VillageBuildingCostForUpgradeCondition.h"
#include "game/village/conditions/VillageBuildingLevelCondition.h"
#include "game/village/conditions/VillageBuildingLevelEnoughForUpgradeCondition.h"
#include "game/village/conditions/VillageBuildingRequirementCondition.h"
#include "game/village/conditions/VillageMaxLevelCondition.h"
#include "tests/game/village/EconomyFixture.h"

using Global::Data::BuildingCategory;
using InVillage::ConditionResult;
using InVillage::Buildings::VillageBuildingConditionBase;
using InVillage::Buildings::VillageBuildingCostForUpgradeCondition;
using InVillage::Buildings::VillageBuildingLevelCondition;
using InVillage::Buildings::VillageBuildingLevelEnoughForUpgradeCondition;
using InVillage::Buildings::VillageBuildingRequirementCondition;
using InVillage::Buildings::VillageMaxLevelCondition;
using Messages = Notification::ConstNotificationMessages;

namespace {

// Every requirement result published while it lives, with whether the
// evaluation had already returned.
class RequirementLog : public Events::IEventHandler<Events::InVillageBuildingUpgradeEvent> {
 public:
  // The bus is shared by the whole process, so the destructor has to take the handler off again,
  // or later events would reach a dead object. Only events published after this point are
  // recorded.
  RequirementLog() { Events::EventBusProvider::Instance().Subscribe<Events::InVillageBuildingUpgradeEvent>(this); }
  ~RequirementLog() override {
    Events::EventBusProvider::Instance().UnSubscribe<Events::InVillageBuildingUpgradeEvent>(this);
  }
  // Copies the result, since the event belongs to the publisher, together with the flag as it
  // stands at this moment.
  void Handle(Events::InVillageBuildingUpgradeEvent& e) override {
    events.push_back({e.ConditionResult, e.BuildingUniqueId, returned});
  }
  struct Entry {
    ConditionResult result;
    int buildingId;
    bool afterReturn;
  };
  std::vector<Entry> events;
  // Set by the test once Evaluate has returned; an event published later than that would carry
  // true in afterReturn.
  bool returned = false;
};

// Makes conditions by hand on the fixture's map and tables. No building objects are needed: the
// conditions read the records, the tables and the currency manager.
class UpgradeConditionTest : public EconomyFixture {
 protected:
  // Without a writer the condition reads the authored tables. The map is taken as it is at the
  // call, so a test that switches maps must do so before making its conditions.
  template <class T>
  T* Make(Global::Data::BuildingStaticDataWriter* writer = nullptr) {
    T* condition = engine::AssetDatabase::Current().Create<T>();
    condition->buildingDynamicDataProvider = map;
    condition->buildingStaticDataWriter = writer ? writer : &Tables();
    return condition;
  }
  // A writer holding only the creation rows given.
  Global::Data::BuildingStaticDataWriter* CreationTable(const Global::Data::BuildingCreationConditions& rows) {
    auto* writer = engine::AssetDatabase::Current().Create<Global::Data::BuildingStaticDataWriter>();
    // Copies the rows, so a test may go on adding to its own table without changing a writer made
    // earlier.
    writer->staticData.buildingCreationConditions = rows;
    return writer;
  }
  // Puts the record straight into the map, with no event and no object. The map and the caller
  // share it, so changing the returned record changes what the conditions see.
  BuildingContentPtr Add(int buildingId, int level) {
    BuildingContentPtr record = Record(buildingId, level);
    map->BuildingMapData().content->push_back(record);
    return record;
  }
  // The order is fixed: the unique id as an int, then the manager as a pointer. Values of other
  // types are not converted, as the malformed requests below show.
  Core::ConditionParameters Request(const BuildingContentPtr& record) const {
    return {record->commonContent.uniqueId, manager};
  }
  static int Id(BuildingCategory category, int type) {
    return Core::BuildingIdGenerator::GenerateBuildingId(static_cast<int>(category), type);
  }
};

enum class Kind { Cost, HallLevel, MaxLevel };

// Building ids of the cases.
constexpr int kCollector = 2;  // gold collector
constexpr int kWall = 40;
constexpr int kHall = 50;
constexpr int kHutId = 90;

// One row of the table test. An empty message means that no notice may be shown. In the cases
// where the building is itself the hall, hallLevel is 0, so that no second hall is added.
struct ConditionCase {
  const char* name;
  Kind kind;
  int buildingId, level;
  int hallLevel;  // 0: no town hall
  int gold, elixir;
  bool passes;
  std::string message;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class UpgradeConditionTableTest : public UpgradeConditionTest, public ::testing::WithParamInterface<ConditionCase> {};

}  // namespace

// The building stands first and the town hall after it, so a lookup of the
// first record, or of unique id 0, would miss the hall.
TEST_P(UpgradeConditionTableTest, AnswersOnTheAuthoredTables) {
  const ConditionCase& c = GetParam();
  BuildingContentPtr building = Add(c.buildingId, c.level);
  if (c.hallLevel > 0) Add(kTownHall, c.hallLevel);
  // Both currencies are set in each case, so a price taken from the wrong one shows: 100000 gold
  // does not help a collector that is one elixir short.
  SetCurrency(CurrencyType::Gold, c.gold, 1000000);
  SetCurrency(CurrencyType::Elixir, c.elixir, 1000000);
  Core::ConditionBase* condition = nullptr;
  switch (c.kind) {
    case Kind::Cost:
      // The price is that of the next level. A collector at level 3 pays the 5400 of level 4, so
      // 5400 passes and 5399 fails; at the last level there is no next price and it fails without
      // a notice.
      condition = Make<VillageBuildingCostForUpgradeCondition>();
      break;
    case Kind::HallLevel:
      // The hall needed is read at the building's current level. A collector at level 3 needs hall
      // 2, so hall 2 passes and hall 1 fails, as does having no hall.
      condition = Make<VillageBuildingLevelEnoughForUpgradeCondition>();
      break;
    case Kind::MaxLevel:
      // A wall may be upgraded at level 7 and not at 8. Decorations, obstacles and huts already
      // count as finished at level 1.
      condition = Make<VillageMaxLevelCondition>();
      break;
  }
  EXPECT_EQ(condition->Evaluate(Request(building)), c.passes);
  EXPECT_EQ(notice->text, c.message);
  EXPECT_EQ(Balance(CurrencyType::Gold), c.gold) << "a condition spends nothing";
  EXPECT_EQ(Balance(CurrencyType::Elixir), c.elixir);
}

// Gold collector: level 2 costs 500 elixir, level 3 1500, level 4 5400;
// levels 1, 2, 3 need hall 1, 1, 2. Walls have 8 levels, the hall 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeConditionTableTest,
    ::testing::Values(
        ConditionCase{"CostPaysTheNextLevel", Kind::Cost, kCollector, 1, 1, 0, 500, true, ""},
        ConditionCase{"CostOneShort", Kind::Cost, kCollector, 1, 1, 0, 499, false,
                      Messages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_UPGRADE},
        ConditionCase{"CostReadsEntryLOfLevel3", Kind::Cost, kCollector, 3, 3, 0, 5400, true, ""},
        ConditionCase{"CostLevel3NotTheCurrentLevelsPrice", Kind::Cost, kCollector, 3, 3, 100000, 5399, false,
                      Messages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_UPGRADE},
        ConditionCase{"CostOfTheHallInGold", Kind::Cost, kHall, 1, 0, 1000, 0, true, ""},
        ConditionCase{"CostOfTheHallOneShort", Kind::Cost, kHall, 1, 0, 999, 100000, false,
                      Messages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_UPGRADE},
        ConditionCase{"CostAtTheLastLevelFailsQuietly", Kind::Cost, kWall, 8, 8, 1000000, 1000000, false, ""},
        ConditionCase{"HallLevelReadsEntryLMinus1", Kind::HallLevel, kCollector, 3, 2, 0, 0, true, ""},
        ConditionCase{"HallLevelTooLow", Kind::HallLevel, kCollector, 3, 1, 0, 0, false,
                      Messages::YOUR_TOWN_HALL_LEVEL_IS_NOT_ENOUGH_FOR_BUILDING_UPGRADE},
        ConditionCase{"HallLevelWithoutAHall", Kind::HallLevel, kCollector, 3, 0, 0, 0, false,
                      Messages::YOUR_TOWN_HALL_LEVEL_IS_NOT_ENOUGH_FOR_BUILDING_UPGRADE},
        ConditionCase{"HallLevelOfTheHallItself", Kind::HallLevel, kHall, 5, 0, 0, 0, true, ""},
        ConditionCase{"MaxLevelWallAtLevel8", Kind::MaxLevel, kWall, 8, 8, 0, 0, false,
                      Messages::THIS_BUILDING_IS_MAX_LEVEL},
        ConditionCase{"MaxLevelWallAtLevel7", Kind::MaxLevel, kWall, 7, 8, 0, 0, true, ""},
        ConditionCase{"MaxLevelHallAtLevel8", Kind::MaxLevel, kHall, 8, 0, 0, 0, false,
                      Messages::THIS_BUILDING_IS_MAX_LEVEL},
        ConditionCase{"MaxLevelDecoration", Kind::MaxLevel, 60, 1, 1, 0, 0, false,
                      Messages::THIS_BUILDING_IS_MAX_LEVEL},
        ConditionCase{"MaxLevelObstacle", Kind::MaxLevel, 70, 1, 1, 0, 0, false, Messages::THIS_BUILDING_IS_MAX_LEVEL},
        ConditionCase{"MaxLevelHut", Kind::MaxLevel, kHutId, 1, 1, 0, 0, false, Messages::THIS_BUILDING_IS_MAX_LEVEL}),
    [](const ::testing::TestParamInfo<ConditionCase>& p) { return std::string(p.param.name); });

TEST_F(UpgradeConditionTest, RequestsOutsideTheModelAnswerWithoutAMessage) {
  auto* cost = Make<VillageBuildingCostForUpgradeCondition>();
  auto* hallLevel = Make<VillageBuildingLevelEnoughForUpgradeCondition>();
  auto* maxLevel = Make<VillageMaxLevelCondition>();
  BuildingContentPtr collector = Add(kGoldCollector, 1);
  Add(kTownHall, 1);
  // More than the 500 elixir of the collector's next level, so a cost check that fails below fails
  // because of the request and not the price.
  SetCurrency(CurrencyType::Elixir, 1000, 1000);
  const int id = collector->commonContent.uniqueId;

  // Caught by hand because the text of the error is checked too, which EXPECT_THROW does not do.
  try {
    cost->Evaluate({id});
    ADD_FAILURE() << "one parameter must throw";
  } catch (const engine::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Parameter is not enough for true values!");
  }
  struct Case {
    const char* name;
    Core::ConditionParameters parameters;
    bool cost, hallLevel, maxLevel;
  };
  // Shows what each condition depends on. The cost needs both parameters, the hall level needs
  // only the id and ignores the manager, and the maximum level lets through whatever it cannot
  // look up. The last row proves that the setup itself can pass.
  const Case cases[] = {
      {"id not an int", {std::string("7"), manager}, false, false, true},
      {"no currency manager", {id, std::string("manager")}, false, true, true},
      {"empty currency manager", {id, static_cast<InVillage::VillageCurrencyManager*>(nullptr)}, false, true, true},
      {"no such building", {id + 1000, manager}, false, false, true},
      {"a real request", {id, manager}, true, true, true},
  };
  for (const Case& c : cases) {
    // Names the case in a failure, as all of them fail on the same lines.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cost->Evaluate(c.parameters), c.cost);
    EXPECT_EQ(hallLevel->Evaluate(c.parameters), c.hallLevel);
    EXPECT_EQ(maxLevel->Evaluate(c.parameters), c.maxLevel);
    EXPECT_EQ(notice->text, "");
  }
  // This condition throws even on a well-formed request, so it must not be put into a group that
  // is evaluated.
  EXPECT_THROW(engine::AssetDatabase::Current().Create<VillageBuildingLevelCondition>()->Evaluate({id, manager}),
               engine::InvalidOperationError);
}

TEST_F(UpgradeConditionTest, RequirementCountsWhatTheHallLevelStillAllows) {
  auto* requirement = Make<VillageBuildingRequirementCondition>();
  Add(Id(BuildingCategory::Defence, 0), 1);  // a cannon before the hall
  BuildingContentPtr hall = Add(kTownHall, 3);
  // Made after the map is filled and before the first evaluation, so the event counts below start
  // from zero.
  RequirementLog log;

  // Hall 3 allows 2 cannons; one stands.
  EXPECT_TRUE(requirement->Evaluate({hall->commonContent.uniqueId, manager}));
  log.returned = true;
  ASSERT_EQ(log.events.size(), 1u);
  // Refers into the vector, so it must not be used once a further Evaluate has added an entry and
  // may have moved the storage.
  const ConditionResult& result = log.events[0].result;
  EXPECT_FALSE(log.events[0].afterReturn) << "the result is published before the answer";
  EXPECT_EQ(log.events[0].buildingId, hall->commonContent.uniqueId);
  // Despite the names, the Current field holds how many may still be built and the Max field how
  // many stand. With 2 allowed and 1 standing that is 2 - 1 = 1 left and 1 built.
  EXPECT_EQ(result.BuildingDefence.CurrentCannon, 1);
  EXPECT_EQ(result.BuildingDefence.MaxCannon, 1);
  EXPECT_TRUE(result.HasRequirements);
  EXPECT_TRUE(result.Ready);
  EXPECT_EQ(result.Wall.CurrentWall, 50) << "nothing built: the whole allowance is left";
  EXPECT_EQ(result.Wall.MaxWall, 0);
  // GetResult gives the same answer from empty parameters, as it finds the hall on the map itself.
  // It publishes nothing, which the event count at the end confirms.
  EXPECT_EQ(result, requirement->GetResult({}));

  // Build every kind the hall-3 rows allow, as often as allowed.
  const auto& rows = Tables().staticData.buildingCreationConditions;
  // Counts again after each addition and stops at the allowance. The cannon already standing is
  // included: 2 are allowed, so one more is added.
  auto fill = [&](BuildingCategory category, int type, const std::vector<Global::Data::Conditions>& conditions) {
    for (const auto& row : conditions)
      if (row.townHallLevel == 3)
        while (requirement->GetBuildingCount(Id(category, type)) < row.howManyCanCreate) Add(Id(category, type), 1);
  };
  for (const auto& r : rows.armyBuildingConditions)
    fill(BuildingCategory::Army, static_cast<int>(r.buildingsArmyType), r.conditions);
  for (const auto& r : rows.defenceBuildingConditions)
    fill(BuildingCategory::Defence, static_cast<int>(r.buildingsDefenceType), r.conditions);
  for (const auto& r : rows.resourcesBuildingConditions)
    fill(BuildingCategory::Resources, static_cast<int>(r.buildingsResourcesType), r.conditions);
  for (const auto& r : rows.trapsBuildingConditions)
    fill(BuildingCategory::Traps, static_cast<int>(r.buildingTrapsType), r.conditions);
  for (const auto& r : rows.wallBuildingConditions)
    fill(BuildingCategory::Wall, static_cast<int>(r.buildingWallType), r.conditions);

  // Asked by hall level directly, which publishes no event either.
  const ConditionResult all = requirement->GetBuildingUpgradeProcessResult(3);
  // Nothing is left to build, so there are no requirements, yet the result is still ready. Ready
  // therefore does not depend on something being left.
  EXPECT_FALSE(all.HasRequirements);
  EXPECT_TRUE(all.Ready) << "built kinds count, so the hall may be upgraded";
  // The pair has turned round: none left and both cannons standing.
  EXPECT_EQ(all.BuildingDefence.CurrentCannon, 0);
  EXPECT_EQ(all.BuildingDefence.MaxCannon, 2);
  EXPECT_EQ(all.Wall.MaxWall, 50);
  EXPECT_EQ(all.BuildingTrap.MaxBomb, 2);
  EXPECT_TRUE(requirement->Evaluate({hall->commonContent.uniqueId, manager}));

  // No creation row for hall level 9.
  hall->commonContent.level = 9;
  // Neither the missing manager nor the wrong type makes this condition throw, as it takes the
  // level from the map. It answers false because there is no row.
  EXPECT_FALSE(requirement->Evaluate({std::string("not an id")}));
  ASSERT_EQ(log.events.size(), 3u);
  // The third event, after the two evaluations above. It is published even though the answer is
  // false, with an empty result, and the id falls back to 0 when the parameter is not an int.
  EXPECT_EQ(log.events[2].result, ConditionResult{});
  EXPECT_EQ(log.events[2].buildingId, 0);
}

TEST_F(UpgradeConditionTest, RequirementPairsOfTheTraps) {
  using Global::Data::BuildingTraps;
  Global::Data::BuildingCreationConditions rows;
  // Each inner pair is the hall level and the number allowed, so this allows three at hall 1.
  rows.trapsBuildingConditions.push_back({BuildingTraps::SeekingAirMine, {{1, 3}}});
  rows.trapsBuildingConditions.push_back({BuildingTraps::Skeleton, {{1, 2}}});
  // Built from the two rows so far. The rows added below reach only the second condition.
  auto* skipped = Make<VillageBuildingRequirementCondition>(CreationTable(rows));
  rows.trapsBuildingConditions.push_back({BuildingTraps::MegaBomb, {{1, 2}}});
  // Two rows for the level: the last wins, and the first has set HasRequirements.
  rows.trapsBuildingConditions.push_back({BuildingTraps::Bomb, {{1, 3}, {1, 1}}});
  auto* counted = Make<VillageBuildingRequirementCondition>(CreationTable(rows));
  Add(kTownHall, 1);
  Add(Id(BuildingCategory::Traps, static_cast<int>(BuildingTraps::SeekingAirMine)), 1);
  Add(Id(BuildingCategory::Traps, static_cast<int>(BuildingTraps::MegaBomb)), 1);
  Add(Id(BuildingCategory::Traps, static_cast<int>(BuildingTraps::Bomb)), 1);

  // One air mine stands and three are allowed, but the result has no pair for that kind, so
  // neither number shows up and the request fails.
  EXPECT_FALSE(skipped->Evaluate({1, manager})) << "kinds without a pair are never counted";
  EXPECT_EQ(skipped->GetBuildingUpgradeProcessResult(1), ConditionResult{});

  ConditionResult expected;
  // Filled from the mega bomb: 2 allowed less 1 standing leaves 1, and 1 stands. The seeking air
  // mine does not add to it.
  expected.BuildingTrap.CurrentMine = 1;
  expected.BuildingTrap.MaxMine = 1;
  // The bomb's last row allows 1 and 1 stands, so none is left. Its first row left 3 - 1 = 2, and
  // the flag set then is not taken back.
  expected.BuildingTrap.CurrentBomb = 0;
  expected.BuildingTrap.MaxBomb = 1;
  expected.HasRequirements = true;
  expected.Ready = true;
  EXPECT_EQ(counted->GetBuildingUpgradeProcessResult(1), expected);
}

TEST_F(UpgradeConditionTest, EveryCatalogueEntryFindsItsGroup) {
  // Named with its class because the Load of the economy fixture, which builds a building, hides
  // this one.
  auto& prefabs = VillageFixture::Load<InVillage::Buildings::InVillageBuildingPrefabData>(
      InVillage::VillageDataPaths::BuildingPrefabDataPath);
  auto* building =
      engine::Resources::Load<Core::ConditionGroup>(InVillage::VillageDataPaths::BuildingUpgradeConditionsPath);
  auto* hall =
      engine::Resources::Load<Core::ConditionGroup>(InVillage::VillageDataPaths::TownHallUpgradeConditionsPath);
  ASSERT_NE(building, nullptr);
  ASSERT_NE(hall, nullptr);
  // The town hall alone has a group of its own; all other entries share one.
  for (const auto& entry : prefabs.buildings)
    EXPECT_EQ(prefabs.GetConditionGroupByID(entry.id), entry.id == kTownHall ? hall : building) << entry.id;
  EXPECT_EQ(prefabs.GetConditionGroupByID(12345), nullptr);
  // Appended after the loop, which would otherwise expect a group for this entry as well.
  prefabs.buildings.push_back({99, {"Village/Buildings/Unnamed"}, ""});
  EXPECT_EQ(prefabs.GetConditionGroupByID(99), nullptr) << "an entry may name no group";

  // Turns a group into short labels in the order of its conditions. A kind not listed here adds no
  // label, and the base condition that throws has its own, so finding it in a group fails the
  // comparison.
  auto types = [](const Core::ConditionGroup& group) {
    std::vector<std::string> out;
    for (Core::ConditionBase* c : group.conditions) {
      if (dynamic_cast<VillageMaxLevelCondition*>(c)) out.push_back("max");
      if (dynamic_cast<VillageBuildingLevelEnoughForUpgradeCondition*>(c)) out.push_back("hall");
      if (dynamic_cast<VillageBuildingRequirementCondition*>(c)) out.push_back("requirement");
      if (dynamic_cast<VillageBuildingCostForUpgradeCondition*>(c)) out.push_back("cost");
      if (dynamic_cast<VillageBuildingLevelCondition*>(c)) out.push_back("throws");
    }
    return out;
  };
  // The order is part of the rule, because evaluation stops at the first failure: it decides which
  // notice the player sees. The price is read last.
  EXPECT_EQ(types(*building), (std::vector<std::string>{"max", "hall", "cost"}));
  // The hall has no hall above it to check, so the requirement takes that place.
  EXPECT_EQ(types(*hall), (std::vector<std::string>{"max", "requirement", "cost"}));
  for (const auto* group : {building, hall}) {
    EXPECT_NE(dynamic_cast<Core::VillageUpgradeConditionStrategy*>(group->conditionStrategy), nullptr);
    for (Core::ConditionBase* c : group->conditions) {
      auto* village = dynamic_cast<VillageBuildingConditionBase*>(c);
      ASSERT_NE(village, nullptr);
      // Pointer comparison: the groups must read the same provider and tables as the game, as an
      // equal copy would not follow the player's changes.
      EXPECT_EQ(village->buildingDynamicDataProvider, &VillageFixture::Load<Global::Data::BuildingDynamicDataProvider>(
                                                          Global::Data::DataPaths::BuildingDynamicDataProviderPath));
      EXPECT_EQ(village->buildingStaticDataWriter, &Tables());
    }
  }
}

// The authored groups on the player's map, as the upgrade parts use them.
TEST_F(UpgradeConditionTest, AuthoredGroupsDecideARequest) {
  auto& player = VillageFixture::Load<Global::Data::BuildingDynamicDataProvider>(
      Global::Data::DataPaths::BuildingDynamicDataProviderPath);
  map = &player;  // Add() writes the player's map
  auto* building =
      engine::Resources::Load<Core::ConditionGroup>(InVillage::VillageDataPaths::BuildingUpgradeConditionsPath);
  auto* hallGroup =
      engine::Resources::Load<Core::ConditionGroup>(InVillage::VillageDataPaths::TownHallUpgradeConditionsPath);
  // The groups come with their callable set after loading. An empty one would throw when called
  // below.
  ASSERT_TRUE(building->conditionGroupEvent);
  ASSERT_TRUE(hallGroup->conditionGroupEvent);
  BuildingContentPtr wall = Add(40, 8);
  BuildingContentPtr collector = Add(kGoldCollector, 3);
  BuildingContentPtr hall = Add(kTownHall, 2);
  SetCurrency(CurrencyType::Gold, 1000000, 1000000);
  SetCurrency(CurrencyType::Elixir, 5400, 1000000);
  RequirementLog log;

  // Gold is plentiful, so the refusal comes from the maximum level, the first condition of the
  // group.
  EXPECT_FALSE(building->conditionGroupEvent(Request(wall)));
  EXPECT_EQ(notice->text, Messages::THIS_BUILDING_IS_MAX_LEVEL);
  // Passes all three: level 3 is not the last, hall 2 is what level 3 needs, and 5400 elixir is
  // exactly the price.
  EXPECT_TRUE(building->conditionGroupEvent(Request(collector)));

  // Hall 2 allows more than stands: the requirement answers before the cost is read.
  notice->text.clear();
  EXPECT_TRUE(hallGroup->conditionGroupEvent(Request(hall)));
  ASSERT_EQ(log.events.size(), 1u);
  EXPECT_EQ(log.events[0].buildingId, hall->commonContent.uniqueId);
  EXPECT_TRUE(log.events[0].result.HasRequirements);
  // Less gold than the hall's next level costs. The map has not changed, so the requirement passes
  // again and publishes before the price is refused.
  SetCurrency(CurrencyType::Gold, 3999, 1000000);
  EXPECT_FALSE(hallGroup->conditionGroupEvent(Request(hall)));
  EXPECT_EQ(log.events.size(), 2u) << "this request's result, published though the price fails";
  EXPECT_EQ(notice->text, Messages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_UPGRADE);

  // The price before the last level: at the last level it fails without a throw or a price message.
  auto* strategy = engine::AssetDatabase::Current().Create<Core::VillageUpgradeConditionStrategy>();
  Core::ConditionGroup priceFirst;
  // Takes the cost and the maximum level out of the authored group, in reverse order.
  priceFirst.conditions = {building->conditions[2], building->conditions[0]};
  priceFirst.conditionStrategy = strategy;
  // Called by hand, since this group is a local object and not a loaded asset. The conditions and
  // the strategy are set first, and the call makes the event usable.
  priceFirst.OnEnable();
  notice->text.clear();
  EXPECT_FALSE(priceFirst.conditionGroupEvent(Request(wall)));
  // The failed price ends the evaluation, so the maximum level is never asked and its notice does
  // not appear. This is why the authored groups put it first.
  EXPECT_EQ(notice->text, "");
}
