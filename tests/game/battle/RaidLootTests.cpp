// The raid loot of one building: its lootable share at creation (hall
// difference, then building group, in 64 bits), the share of the maximum
// each hit takes, the percentages by group and hall levels, the display and
// its per-building record, and the finish-loot panel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "RaidFixture.h"
#include "engine/core/Console.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/raid/LootCalculator.h"
#include "game/battle/raid/UIFinishLootManager.h"
#include "game/battle/raid/UIResourceLootManager.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/logging/LogSystem.h"
#include "game/core/utilities/BuildingIdGenerator.h"

namespace {

using Events::LootBuildingReferences;
using WarZone::LootCalculator;
using WarZone::ResourceType;

// Fixed percentages; remembers the group it was asked for.
class FixedLootData final : public WarZone::ILootDataManager {
 public:
  // Takes percentages outside 0 to 100 as well, which the cases for skipped percentages depend on.
  FixedLootData(int difference, int group) : difference(difference), group(group) {}
  int GetPercentForBuildingTypes(int category, int type) override {
    // Only the latest request is kept; the starting pair of -1 and -1 means that none was made.
    asked = {category, type};
    return group;
  }
  int CalculateDifferencePercentBetweenTownHalls() override { return difference; }
  Global::Data::VictroyDefeat GetVictroyDefeatData() override { return {}; }

  int difference;
  int group;
  std::pair<int, int> asked{-1, -1};
};

// The calls a calculator makes on its display, in order.
class RecordingDisplay final : public WarZone::IUIResourceLootManager {
 public:
  // The sign tells a creation from a loss and the word tells the currency, so one list checks the
  // amounts and their order together. The building reference is left out.
  void AssignGoldResource(const LootBuildingReferences&, int value) override { calls.push_back("+gold " + Str(value)); }
  void AssignElixirResource(const LootBuildingReferences&, int value) override {
    calls.push_back("+elixir " + Str(value));
  }
  void GoldCurrencyDecrease(const LootBuildingReferences&, int value) override {
    calls.push_back("-gold " + Str(value));
  }
  void ElixirCurrencyDecrease(const LootBuildingReferences&, int value) override {
    calls.push_back("-elixir " + Str(value));
  }
  static std::string Str(int v) { return std::to_string(v); }

  // Creating a calculator already adds entries here, so the tests of hits clear the list before
  // the first hit.
  std::vector<std::string> calls;
};

// The calculator has to get category and type back out of such an id: this one must reach the loot
// data as 0 and 3.
const int kGoldStorage = Core::BuildingIdGenerator::GenerateBuildingId(0, 3);
const int kElixirCollector = Core::BuildingIdGenerator::GenerateBuildingId(0, 1);
const int kHall = Core::BuildingIdGenerator::GenerateBuildingId(5, 0);

class RaidLootTest : public RaidFixture {
 protected:
  engine::ui::Text* MakeText(const std::string& name) {
    return engine::ui::CreateUIObject(name)->AddComponent<engine::ui::Text>();
  }
  // Each row is a key and a percentage. At hall level 3 the four group tables give 20, 30, 60 and
  // 40, all different, so a percentage read from the wrong table shows up at once.
  void SetRules() {
    Global::Data::LootMechanicData& d = rules->Data;
    d.StorageLootings = {{2, 10}, {3, 15}, {3, 20}};  // the last row of the level counts
    // The row for level 4 is a decoy: its 99 must not appear while the hall is at level 3.
    d.CollectorLootings = {{3, 30}, {4, 99}};
    d.ClanCastleLootings = {{3, 60}};
    d.TownHallLootings = {{3, 40}};
    // The key is the player's hall level minus the opponent's. A gap of 2 has two rows, and the
    // later one, 30, counts.
    d.DiffrenceTownHallsLevels = {{0, 100}, {1, 70}, {2, 50}, {2, 30}};
  }
};

// Checks the cut at creation. In the first case 1000 becomes 500 by the hall difference of 50 and
// then 100 by the group's 20; in the second 999 x 33 / 100 is 329.67 and the fraction is dropped.
TEST_F(RaidLootTest, CreationCutsTheAmountsToTheRaidShareAndShowsThem) {
  struct Case {
    const char* name;
    std::vector<int> amounts;
    ResourceType type;
    int difference;
    int group;
    std::vector<int> cut;
    std::pair<int, int> max;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"both percentages, difference first", {1000}, ResourceType::Gold, 50, 20, {100}, {100, 0}, {"+gold 100"}},
      {"truncated toward zero", {999}, ResourceType::Elixir, 100, 33, {329}, {329, 0}, {"+elixir 329"}},
      // 30 000 000 x 80 does not fit in 32 bits.
      {"large purse", {30000000}, ResourceType::Gold, 100, 80, {24000000}, {24000000, 0}, {"+gold 24000000"}},
      {"largest purse",
       {std::numeric_limits<int>::max()},
       ResourceType::Gold,
       100,
       100,
       {std::numeric_limits<int>::max()},
       {std::numeric_limits<int>::max(), 0},
       {"+gold " + std::to_string(std::numeric_limits<int>::max())}},
      {"a percentage above 100 is skipped", {1000}, ResourceType::Gold, 150, 20, {200}, {200, 0}, {"+gold 200"}},
      {"a negative percentage is skipped", {1000}, ResourceType::Gold, -5, 20, {200}, {200, 0}, {"+gold 200"}},
      {"a negative amount becomes 0",
       {-400, 400},
       ResourceType::Hybrid,
       100,
       50,
       {0, 200},
       {0, 200},
       {"+gold 0", "+elixir 200"}},
      {"hybrid: gold then elixir",
       {600, 300},
       ResourceType::Hybrid,
       100,
       50,
       {300, 150},
       {300, 150},
       {"+gold 300", "+elixir 150"}},
      {"one entry for both: no elixir",
       {600},
       ResourceType::Hybrid,
       100,
       50,
       {300},
       {300, 0},
       {"+gold 300", "+elixir 0"}},
      {"nothing held", {}, ResourceType::Gold, 100, 50, {}, {0, 0}, {"+gold 0"}},
  };
  // The fixed data and the recording display are made anew for each case, so neither the request
  // nor the calls of one case can pass for those of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedLootData data(c.difference, c.group);
    RecordingDisplay display;
    std::vector<int> amounts = c.amounts;
    LootCalculator calculator(amounts, c.type, &display, &data, {kGoldStorage, 4, 7});
    // The calculator works on the caller's own list, so whoever passes it sees the cut amounts
    // afterwards.
    EXPECT_EQ(amounts, c.cut);  // changed in place
    EXPECT_EQ(calculator.CurrentLoot(), c.cut);
    // The maximum has two slots even when fewer amounts are given. A building of one currency uses
    // the first, elixir included, as the case of 329 shows; only a hybrid fills the second, with
    // its elixir.
    EXPECT_EQ(calculator.MaxLoot()[0], c.max.first);
    EXPECT_EQ(calculator.MaxLoot()[1], c.max.second);
    EXPECT_EQ(display.calls, c.shown);
    // The group follows from the building id alone: elixir and hybrid cases ask for the same pair
    // as the gold ones.
    EXPECT_EQ(data.asked, (std::pair<int, int>{0, 3}));
  }
}

// Runs the calculator with the real manager and display. Equal halls give 100 percent and the
// storage table 20 at level 3, so 1000 becomes 200.
TEST_F(RaidLootTest, AStorageOfTheOpponentsHallLevelStartsWithItsTableShare) {
  SetRules();
  SetHall(enemyMap, 3);
  SetHall(playerMap, 3);
  WarZone::UIResourceLootManager* display =
      engine::ui::CreateUIObject("display")->AddComponent<WarZone::UIResourceLootManager>();
  // Only the gold text is set up, so a gold building has to manage without the elixir text.
  display->_goldText = MakeText("gold");
  std::vector<int> amounts = {1000};
  LootCalculator calculator(amounts, ResourceType::Gold, display, manager, {kGoldStorage, 0, 0});
  EXPECT_EQ(calculator.CurrentLoot(), std::vector<int>{200});
  EXPECT_EQ(display->_goldText->text, "200");
}

// The fraction passed in is the health that remains, counted from a full 1 at creation. With a
// maximum of 200, falling to 0.75 takes 0.25 x 200 = 50, and falling on to 0.5 takes another 50.
TEST_F(RaidLootTest, EachHitTakesTheHealthLostSinceTheLastOfTheMaximumRoundedUpAndNeverMoreThanIsLeft) {
  struct Case {
    const char* name;
    std::vector<float> fractions;
    std::vector<std::string> taken;
    int left;
  };
  // In the second case each hit is worth about 0.2 and takes 1, leaving 198. A fraction of -1
  // would be worth 2 x 200 = 400 but is held to the 200 that are left.
  const std::vector<Case> cases = {
      {"quarters", {0.75f, 0.5f, 0}, {"-gold 50", "-gold 50", "-gold 100"}, 0},
      {"rounded up", {0.999f, 0.998f}, {"-gold 1", "-gold 1"}, 198},
      // A rise takes nothing but moves the mark the next loss counts from.
      {"healing takes nothing", {0.5f, 0.75f, 0.5f}, {"-gold 100", "-gold 0", "-gold 50"}, 50},
      {"a second fall takes nothing", {0, 0}, {"-gold 200", "-gold 0"}, 0},
      {"a fraction below 0 takes only what is left", {-1}, {"-gold 200"}, 0},
      {"a NaN fraction takes nothing", {std::nanf("")}, {"-gold 0"}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At 100 percent for both, the amount of 200 stays whole and is also the maximum that the hits
    // are measured against.
    FixedLootData data(100, 100);
    RecordingDisplay display;
    std::vector<int> amounts = {200};
    LootCalculator calculator(amounts, ResourceType::Gold, &display, &data, {kGoldStorage, 0, 0});
    display.calls.clear();
    // The same calculator takes all the fractions of a case, since each result depends on the mark
    // left by the hit before it.
    for (float fraction : c.fractions) calculator.CalculateLoot(fraction);
    EXPECT_EQ(display.calls, c.taken);
    EXPECT_EQ(calculator.CurrentLoot(), std::vector<int>{c.left});
  }
}

// One fraction applies to each currency's own maximum: at 0.5 the hits are 200 of 400 and 50 of
// 100, and the next quarter takes 100 and 25.
TEST_F(RaidLootTest, AHybridBuildingLosesBothCurrenciesOfItsOwnMaxima) {
  FixedLootData data(100, 100);
  RecordingDisplay display;
  std::vector<int> amounts = {400, 100};
  LootCalculator calculator(amounts, ResourceType::Hybrid, &display, &data, {kHall, 0, 0});
  display.calls.clear();
  calculator.CalculateLoot(0.5f);
  // This quarter is again measured against 400 and 100, not against the 200 and 50 that are left,
  // which would give smaller losses.
  calculator.CalculateLoot(0.25f);
  EXPECT_EQ(display.calls, (std::vector<std::string>{"-gold 200", "-elixir 50", "-gold 100", "-elixir 25"}));
  EXPECT_EQ(calculator.CurrentLoot(), (std::vector<int>{100, 25}));

  // Given one amount, it has no elixir to lose and reads nothing past it.
  std::vector<int> single = {400};
  LootCalculator partial(single, ResourceType::Hybrid, &display, &data, {kHall, 1, 1});
  display.calls.clear();
  partial.CalculateLoot(0);
  // The elixir call is still made, with 0, so the display hears of both currencies at every hit on
  // a hybrid.
  EXPECT_EQ(display.calls, (std::vector<std::string>{"-gold 400", "-elixir 0"}));
}

// With the hall at level 3, 20 marks the storage table, 30 the collector table and 40 the hall
// table. The clan castle's 60 is expected for none of the pairs.
TEST_F(RaidLootTest, TheGroupPercentageComesFromTheReaderOfTheBuildingsCategoryAndType) {
  SetRules();
  SetHall(enemyMap, 3);
  SetHall(playerMap, 3);
  struct Case {
    int category;
    int type;
    int percent;
  };
  // In category 0 the type picks the table, and a type outside 0 to 3 gives 0. Category 8 gives
  // the hall's share for type 3 as well as for type 0. Categories without a table give 0 instead
  // of failing.
  const std::vector<Case> cases = {
      {0, 0, 20},                          // elixir storage
      {0, 1, 30},                          // elixir collector
      {0, 2, 30},                          // gold collector
      {0, 3, 20},                          // gold storage
      {0, 4, 0},  {0, -1, 0}, {5, 0, 40},  // hall
      {8, 0, 40},                          // the onboarding hall
      {8, 3, 40}, {1, 0, 0},  {2, 0, 0},  {3, 0, 0}, {4, 0, 0}, {6, 0, 0}, {7, 0, 0}, {9, 0, 0}, {-1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.type));
    EXPECT_EQ(manager->GetPercentForBuildingTypes(c.category, c.type), c.percent);
  }
}

// The gap is the player's level minus the opponent's. A negative gap gives 100 without the table;
// otherwise the last row for that gap counts, and a gap without a row gives 0.
TEST_F(RaidLootTest, TheDifferencePercentageFollowsTheHallLevelsReadOnceFromTheHallRecords) {
  SetRules();
  struct Case {
    const char* name;
    int enemy;
    int player;
    int percent;
  };
  // The first two cases have gaps of -2 and -1. A lookup that ignored the sign would find 30 and
  // 70 there instead of 100.
  const std::vector<Case> cases = {
      {"opponent two levels above: all, whatever the table", 5, 3, 100},
      {"opponent one level above", 4, 3, 100},
      {"equal", 3, 3, 100},
      {"player one above", 3, 4, 70},
      {"player two above: the last row", 3, 5, 30},
      {"no row for the gap", 1, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own manager, because one that has read its levels keeps them and would
    // answer with those of the case before.
    auto* fresh = engine::GameObject::Create("lootData")->AddComponent<WarZone::LootDataManager>();
    fresh->lootMechanicData = rules;
    fresh->enemyMapData = enemyMap;
    fresh->playerMapData = playerMap;
    SetHall(enemyMap, c.enemy);
    SetHall(playerMap, c.player);
    EXPECT_EQ(fresh->CalculateDifferencePercentBetweenTownHalls(), c.percent);
    // The levels are those of the first read.
    SetHall(enemyMap, 1);
    SetHall(playerMap, 9);
    EXPECT_EQ(fresh->CalculateDifferencePercentBetweenTownHalls(), c.percent);
  }
}

// A missing hall and a missing map both count as level 0, so the gap is 0 and the storage row for
// level 0 applies. Neither may stop the raid from getting its percentages.
TEST_F(RaidLootTest, WithoutAHallRecordOrAMapTheHallLevelIsZero) {
  rules->Data.DiffrenceTownHallsLevels = {{0, 80}};
  rules->Data.StorageLootings = {{0, 25}};
  enemyMap->BuildingMapData().content->clear();
  // A storage at level 4 is no hall. If its level were taken for the opponent's, the gap would be
  // -4 and the answer 100 instead of 80.
  AddRecord(enemyMap, kGoldStorage, 4, 1);
  manager->playerMapData = nullptr;
  EXPECT_EQ(manager->CalculateDifferencePercentBetweenTownHalls(), 80);
  EXPECT_EQ(manager->GetPercentForBuildingTypes(0, 3), 25);
}

// The texts count down while the record and the published totals count up. The texts stop at 0,
// but the totals keep the full amount that was reported as taken.
TEST_F(RaidLootTest, TheDisplayShowsWhatIsLeftRecordsEachBuildingsLootAndPublishesTheTotals) {
  // Error has to be among the active levels, since the test counts an error entry at its end.
  Core::LogSystem::SetActiveLevelsForTests({Core::LogLevel::Info, Core::LogLevel::Warning, Core::LogLevel::Error});
  engine::ConsoleCapture console;
  auto* display = engine::ui::CreateUIObject("display")->AddComponent<WarZone::UIResourceLootManager>();
  display->_goldText = MakeText("gold");
  display->_elixirText = MakeText("elixir");
  const LootBuildingReferences storage{kGoldStorage, 10, 12};
  const LootBuildingReferences collector{kElixirCollector, 20, 22};

  display->AssignGoldResource(storage, 300);
  display->AssignElixirResource(collector, 50);
  EXPECT_EQ(display->_goldText->text, "300");
  EXPECT_EQ(display->_elixirText->text, "50");
  // Assigning loot fills only the texts. The record comes into being with the first decrease, so a
  // reader must be ready for null until then.
  EXPECT_EQ(display->TotalLoots(), nullptr);

  display->GoldCurrencyDecrease(storage, 100);
  // The elixir text falls from 50 to -30 and shows 0, but 80 is what goes into the record and the
  // event.
  display->ElixirCurrencyDecrease(collector, 80);  // more than was shown
  display->GoldCurrencyDecrease(storage, 50);
  EXPECT_EQ(display->_goldText->text, "150");
  EXPECT_EQ(display->_elixirText->text, "0");  // -30

  // One event for each decrease. Each carries the running totals, not the single loss: gold is 100
  // in the first and 100 + 50 = 150 in the third.
  ASSERT_EQ(lootsPublished.size(), 3u);
  EXPECT_EQ(lootsPublished[0].gold, 100);
  // Still only the first loss, although the storage lost 50 more later, because the fixture copied
  // the map when the event came. The pair holds gold, then elixir.
  EXPECT_EQ(lootsPublished[0].perBuilding, (Events::BuildingLootMap{{storage, {100, 0}}}));
  EXPECT_EQ(lootsPublished[2].gold, 150);
  EXPECT_EQ(lootsPublished[2].elixir, 80);
  // The two losses of the storage are added up under its one key, while the collector has an entry
  // of its own.
  const Events::BuildingLootMap expected = {{storage, {150, 0}}, {collector, {0, 80}}};
  EXPECT_EQ(lootsPublished[2].perBuilding, expected);
  ASSERT_NE(display->TotalLoots(), nullptr);
  EXPECT_EQ(*display->TotalLoots(), expected);

  // Three decreases but one entry: the record is created once and then reused.
  ASSERT_EQ(console.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "[Building] TotalLoots dictionary created"));
}

// The display adds up what all its calculators report, so the texts show the whole village while
// the record still keeps the buildings apart.
TEST_F(RaidLootTest, CalculatorsOfSeveralBuildingsShareOneDisplay) {
  auto* display = engine::ui::CreateUIObject("display")->AddComponent<WarZone::UIResourceLootManager>();
  display->_goldText = MakeText("gold");
  display->_elixirText = MakeText("elixir");
  FixedLootData data(100, 50);
  std::vector<int> storage = {1000};
  std::vector<int> hall = {400, 600};
  LootCalculator first(storage, ResourceType::Gold, display, &data, {kGoldStorage, 1, 1});
  LootCalculator second(hall, ResourceType::Hybrid, display, &data, {kHall, 5, 5});
  // At 50 percent the storage brings 500 gold and the hall 200 gold and 300 elixir, which makes
  // 700 and 300.
  EXPECT_EQ(display->_goldText->text, "700");
  EXPECT_EQ(display->_elixirText->text, "300");
  first.CalculateLoot(0);
  // The first hit took all 500 of the storage. This one takes half of the hall's 200 and 300, so
  // 700 - 500 - 100 leaves 100 gold and 300 - 150 leaves 150 elixir.
  second.CalculateLoot(0.5f);
  EXPECT_EQ(display->_goldText->text, "100");
  EXPECT_EQ(display->_elixirText->text, "150");
  ASSERT_FALSE(lootsPublished.empty());
  EXPECT_EQ(lootsPublished.back().gold, 600);
  EXPECT_EQ(lootsPublished.back().elixir, 150);
  // The two entries add up to the published totals: 500 + 100 gold and 150 elixir.
  const Events::BuildingLootMap expected = {{{kGoldStorage, 1, 1}, {500, 0}}, {{kHall, 5, 5}, {100, 150}}};
  EXPECT_EQ(lootsPublished.back().perBuilding, expected);
}

// The panel is driven through the bus alone. Stars, damage and loot reach it before the battle has
// started; only its opening waits for a start followed by an end.
TEST_F(RaidLootTest, TheFinishPanelOpensOnlyAfterAStartedBattleAndShowsLootStarsAndDamage) {
  auto* go = engine::ui::CreateUIObject("finishLoot");
  auto* panel = go->AddComponent<WarZone::UIFinishLootManager>();
  panel->panelReference = engine::ui::CreateUIObject("panel");
  panel->panelReference->SetActive(false);
  for (int i = 0; i < 3; ++i) {
    panel->stars.push_back(engine::ui::CreateUIObject("star" + std::to_string(i)));
    panel->stars.back()->SetActive(false);
  }
  panel->totalDamageTexts = {MakeText("damageA"), MakeText("damageB")};
  panel->goldText = MakeText("gold");
  panel->elixirText = MakeText("elixir");
  auto& bus = Events::EventBusProvider::Instance();
  // Reads which stars are on afresh at each call, so the same check serves before and after the
  // panel is disabled.
  auto lit = [&] {
    std::vector<bool> on;
    for (auto* star : panel->stars) on.push_back(star->activeSelf());
    return on;
  };

  bus.Publish(Events::WinLoseGameEndedEvent());
  EXPECT_FALSE(panel->panelReference->activeSelf());  // not started
  // Not just any state counts as a start: after Defeat the end of the game still leaves the panel
  // closed.
  bus.Publish(Events::InWarGameStateEvent(WarZone::WarGameState::Defeat));
  bus.Publish(Events::WinLoseGameEndedEvent());
  EXPECT_FALSE(panel->panelReference->activeSelf());

  // Stars are numbered from 1, so 2 lights the one at index 1 and no other. With three stars, 0
  // and 4 have no place in the list and must be ignored, not used as an index.
  for (int star : {0, 4, 2}) bus.Publish(Events::CollectStarEvent(star));
  EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));

  struct Damage {
    int percent;
    const char* shown;
  };
  // The shown figure is the distance of the percentage from 100: 30 gives 70, and 130 gives 30
  // with no minus sign. Both texts have to follow.
  for (const Damage& d : std::vector<Damage>{{30, "70%"}, {100, "0%"}, {130, "30%"}}) {
    Events::DestroyBuildingEvent e;
    e.BuildingPercent = d.percent;
    bus.Publish(e);
    EXPECT_EQ(panel->totalDamageTexts[0]->text, d.shown);
    EXPECT_EQ(panel->totalDamageTexts[1]->text, d.shown);
  }
  // The panel needs only the two totals, so an event without a per-building map is fine.
  bus.Publish(Events::CollectLootEvent(1200, 340, nullptr));
  EXPECT_EQ(panel->goldText->text, "1200");
  EXPECT_EQ(panel->elixirText->text, "340");

  // The earlier end events opened nothing, so it takes another one after this start.
  bus.Publish(Events::InWarGameStateEvent(WarZone::WarGameState::Start));
  bus.Publish(Events::WinLoseGameEndedEvent());
  EXPECT_TRUE(panel->panelReference->activeSelf());

  // Disabled, it hears nothing.
  go->SetActive(false);
  // Star 1 was still off and the new totals differ from those shown, so a panel that kept
  // listening would change both results checked below.
  bus.Publish(Events::CollectStarEvent(1));
  bus.Publish(Events::CollectLootEvent(1, 1, nullptr));
  EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(panel->goldText->text, "1200");
}

}  // namespace
