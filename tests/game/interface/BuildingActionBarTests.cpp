// The action bar's upgrade forms: which of upgrade, gem finish and cancel it
// offers in each state; the gem finish priced from the seconds left, refused
// without the gems, ending a construction through its runner once and an
// upgrade through its part; the cancel giving half the price back as far as
// the storage takes it (and saying what did not fit), a construction cancel
// taking away the building's own record and its cells, every change written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/village/economy/CancelRefund.h"
#include "tests/game/interface/BuildingActionFixture.h"

namespace {

using Messages = Notification::ConstNotificationMessages;
using Category = Global::Data::BuildingCategory;

class BuildingActionBarTest : public BuildingActionFixture {};

TEST_F(BuildingActionBarTest, TheButtonsFollowTheBuildingsState) {
  SetCollectorLevel(1, 100, 60);
  SetCollectorLevel(2, 500, 48);
  SetHutBuildTime(30);
  enum class Kind { Collector, Hut, NoUpgradePart };
  struct Case {
    const char* name;
    Kind kind;
    Job job;
    int secondsAgo;
    std::vector<bool> upgradeGemCancel;
  };
  const Case cases[] = {
      {"idle", Kind::Collector, Job::None, 0, {true, false, false}},
      {"under construction", Kind::Collector, Job::Construction, 10, {false, true, true}},
      // Its time ran out while the game was closed: simply over, nothing to finish.
      {"construction over", Kind::Collector, Job::Construction, 61, {true, false, false}},
      {"upgrading", Kind::Collector, Job::Upgrade, 10, {false, true, true}},
      {"builder hut", Kind::Hut, Job::None, 0, {false, false, false}},
      {"builder hut under construction", Kind::Hut, Job::Construction, 0, {false, true, true}},
      {"no upgrade part", Kind::NoUpgradePart, Job::None, 0, {false, false, false}},
  };
  int x = 10;
  for (const Case& c : cases) {
    const Cell cell{x += 6, 20};
    VillageBuilding* b = c.kind == Kind::Collector ? Collector(c.job, c.secondsAgo, cell)
                         : c.kind == Kind::Hut     ? BuilderHut(cell, c.job == Job::Construction)
                                                   : Load(Record(kGoldStorage, 1, cell.x, cell.y), nullptr);
    Select(b);
    EXPECT_TRUE(bar->IsOpen()) << c.name;
    EXPECT_EQ(BarButtons(), c.upgradeGemCancel) << c.name;
  }
  // An obstacle keeps its own buttons only.
  Select(Load(Record(70, 1, 10, 40), nullptr));
  EXPECT_EQ(BarButtons(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(Shows(bar->removeButton));
}

TEST_F(BuildingActionBarTest, TheUpgradeButtonOpensThePanelInTheUpgradeFormOrTheProcessFormWhileOneRuns) {
  SetCollectorLevel(2, 500, 48);
  VillageBuilding* b = Collector();
  Select(b);
  bar->UpgradeButtonOnClick();
  Select(b);
  Upgrade(b)->IsInUpgradeProcess = true;
  bar->UpgradeButtonOnClick();
  EXPECT_EQ(panelOpens, (std::vector<PanelType>{PanelType::Upgrade, PanelType::Process}));
}

TEST_F(BuildingActionBarTest, TheGemFinishLabelCarriesThePriceOfTheSecondsLeft) {
  struct Case {
    int buildSeconds;
    int secondsAgo;
    const char* label;
  };
  const Case cases[] = {
      {60, 0, "Finish (1 gem)"},       {120, 59, "Finish (2 gems)"},        {3600, 0, "Finish (25 gems)"},
      {86400, 0, "Finish (363 gems)"}, {86400, 43200, "Finish (202 gems)"},
  };
  int x = 10;
  for (const Case& c : cases) {
    SetCollectorLevel(2, 500, c.buildSeconds);
    VillageBuilding* b = Collector(Job::Upgrade, c.secondsAgo, {x += 6, 20});
    Select(b);
    EXPECT_EQ(bar->gemCountText->text, c.label) << c.buildSeconds << " s, " << c.secondsAgo << " s ago";
  }
  // A construction is priced the same way.
  SetCollectorLevel(1, 100, 3600);
  Select(Collector(Job::Construction, 0, {20, 40}));
  EXPECT_EQ(bar->gemCountText->text, "Finish (25 gems)");
}

TEST_F(BuildingActionBarTest, AGemFinishedUpgradeEndsThroughItsPartAndTheBarShowsTheIdleBuilding) {
  SetCollectorLevel(2, 500, 3600);
  VillageBuilding* b = Collector(Job::Upgrade, 0);
  Select(b);
  const int saves = mapSaves;
  bar->UpgradeEndButtonOnClick();
  EXPECT_EQ(gems->GetGem(), 500 - 25);
  EXPECT_EQ(Upgrade(b)->ends, 1);
  EXPECT_EQ(b->SharedData()->DynamicData->commonContent.level, 2);
  EXPECT_TRUE(b->SharedData()->DynamicData->commonContent.upgradeDate.empty());
  EXPECT_GT(mapSaves, saves);
  EXPECT_TRUE(bar->IsOpen());
  EXPECT_EQ(BarButtons(), (std::vector<bool>{true, false, false}));
  // The bar's finish of an upgrade announces no gem end: that is the construction runner's cue.
  EXPECT_TRUE(gemEnds.empty());
}

TEST_F(BuildingActionBarTest, AGemFinishedConstructionEndsOnceThroughItsRunner) {
  SetCollectorLevel(1, 100, 600);
  VillageBuilding* b = Collector(Job::Construction, 0);
  int completions = 0;
  listeners.push_back(b->SharedData()->EventData.OnCompleteBuildProcess.Add([&] { ++completions; }));
  Select(b);
  bar->UpgradeEndButtonOnClick();
  EXPECT_EQ(gems->GetGem(), 500 - 6);  // 10 minutes
  EXPECT_EQ(gemEnds, (std::vector<int>{Id(b)}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(buildEnds, 1);
  EXPECT_FALSE(b->SharedData()->IsInBuildProcess());
  EXPECT_EQ(BarButtons(), (std::vector<bool>{true, false, false}));
  // Nothing left to finish: a second press spends nothing and ends nothing.
  bar->UpgradeEndButtonOnClick();
  EXPECT_EQ(gems->GetGem(), 500 - 6);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(buildEnds, 1);
}

TEST_F(BuildingActionBarTest, AGemFinishWithoutTheGemsChangesNothing) {
  SetCollectorLevel(1, 100, 600);
  SetCollectorLevel(2, 500, 3600);
  VillageBuilding* building = Collector(Job::Construction, 0);
  VillageBuilding* upgrading = Collector(Job::Upgrade, 0, {30, 30});
  ASSERT_TRUE(gems->TrySpendGem(500 - 5));  // 5 left: neither 6 nor 25 is covered
  for (VillageBuilding* b : {building, upgrading}) {
    notice->text.clear();
    Select(b);
    bar->UpgradeEndButtonOnClick();
    EXPECT_EQ(notice->text, Messages::YOU_HAVE_NOT_ENOUGH_GEM);
    EXPECT_EQ(gems->GetGem(), 5);
  }
  EXPECT_TRUE(gemEnds.empty());
  EXPECT_EQ(Upgrade(upgrading)->ends, 0);
  EXPECT_TRUE(building->SharedData()->IsInBuildProcess());
  EXPECT_EQ(upgrading->SharedData()->DynamicData->commonContent.level, 1);
}

// Half of a 1001-elixir upgrade is 500: all of it, some of it or none of it
// fits; what does not is lost and the player is told how much.
TEST_F(BuildingActionBarTest, AnUpgradeCancelGivesHalfThePriceBackAsFarAsTheStorageTakesIt) {
  struct Case {
    int elixir;
    int capacity;
    int elixirAfter;
    std::string message;
  };
  const Case cases[] = {
      {0, 10000, 500, Messages::HALF_OF_THE_AMOUNT_WAS_RETURNED},
      {9800, 10000, 10000, "Could not be collected 300 FOOD because the storage is full."},
      {10000, 10000, 10000, "Could not be collected 500 FOOD because the storage is full."},
  };
  SetCollectorLevel(2, 1001, 3600);
  int x = 10;
  for (const Case& c : cases) {
    SetCurrency(CurrencyType::Elixir, c.elixir, c.capacity);
    VillageBuilding* b = Collector(Job::Upgrade, 0, {x += 6, 20});
    cancelNews.clear();
    Select(b);
    const int saves = mapSaves;
    bar->UpgradeCancelButtonOnClick();
    EXPECT_EQ(Balance(CurrencyType::Elixir), c.elixirAfter) << c.elixir;
    EXPECT_EQ(notice->text, c.message) << c.elixir;
    EXPECT_EQ(Upgrade(b)->cancels, 1);
    EXPECT_TRUE(b->SharedData()->DynamicData->commonContent.upgradeDate.empty());
    EXPECT_EQ(b->SharedData()->DynamicData->commonContent.level, 1);
    EXPECT_GT(mapSaves, saves);
    EXPECT_EQ(cancelNews, (std::vector<std::pair<Category, int>>{{Category::Resources, kGoldCollector}}));
    // Reopened on the idle building.
    EXPECT_EQ(BarButtons(), (std::vector<bool>{true, false, false}));
  }
}

TEST_F(BuildingActionBarTest, AConstructionCancelTakesItsOwnRecordAndCellsAndFreesItsBuilder) {
  SetCollectorLevel(1, 301, 600, CurrencyType::Gold);
  BuilderHut({10, 10});
  const Cell cell{20, 20};
  // A saved trap on the same cell that the load skipped: it must stay.
  auto trap = Record(20, 1, cell.x, cell.y);
  map->BuildingMapData().content->push_back(trap);
  VillageBuilding* b = Collector(Job::Construction, 0, cell);
  const auto record = b->SharedData()->DynamicData;
  workers->SendWorkerForBuild(b->SharedData());
  ASSERT_EQ(workers->WorkingWorkerAmount(), 1);
  ASSERT_FALSE(grid->CanBuildableNodes(cell, 3));
  const engine::WeakRef<VillageBuilding> building(b);
  Select(b);
  const int saves = mapSaves;
  bar->UpgradeCancelButtonOnClick();
  EXPECT_EQ(Balance(CurrencyType::Gold), 150);
  EXPECT_EQ(notice->text, Messages::HALF_OF_THE_AMOUNT_WAS_RETURNED);
  EXPECT_FALSE(MapHolds(record));
  EXPECT_TRUE(MapHolds(trap));
  EXPECT_GT(mapSaves, saves);
  EXPECT_TRUE(grid->CanBuildableNodes(cell, 3));
  EXPECT_EQ(workers->WorkingWorkerAmount(), 0);
  EXPECT_FALSE(bar->IsOpen());
  EXPECT_EQ(cancelNews, (std::vector<std::pair<Category, int>>{{Category::Resources, kGoldCollector}}));
  Frame();
  EXPECT_EQ(building.get(), nullptr);
}

TEST_F(BuildingActionBarTest, AConstructionThatIsOverOffersNoCancelAndKeepsItsRecord) {
  SetCollectorLevel(1, 300, 60, CurrencyType::Gold);
  VillageBuilding* b = Collector(Job::Construction, 61);
  const auto record = b->SharedData()->DynamicData;
  Select(b);
  bar->UpgradeCancelButtonOnClick();
  EXPECT_TRUE(MapHolds(record));
  EXPECT_EQ(Balance(CurrencyType::Gold), 0);
  EXPECT_TRUE(cancelNews.empty());
  EXPECT_TRUE(bar->IsOpen());
}

TEST_F(BuildingActionBarTest, ABuilderHutsCancelRefundsNothing) {
  SetHutBuildTime(600);
  VillageBuilding* hut = BuilderHut({20, 20}, true);
  const auto record = hut->SharedData()->DynamicData;
  notice->text.clear();
  Select(hut);
  bar->UpgradeCancelButtonOnClick();
  EXPECT_EQ(Balance(CurrencyType::Gold), 0);
  EXPECT_EQ(Balance(CurrencyType::Elixir), 0);
  EXPECT_EQ(notice->text, "");
  EXPECT_FALSE(MapHolds(record));
  EXPECT_EQ(cancelNews, (std::vector<std::pair<Category, int>>{{Category::Uniques, 0}}));
}

// The same helper serves the obstacle cancel; any price, either currency.
TEST_F(BuildingActionBarTest, TheRefundHelperSaysWhatDidNotFit) {
  SetCurrency(CurrencyType::Gold, 900, 1000);
  EXPECT_EQ(InVillage::CancelRefund::ReturnHalf(manager, {CurrencyType::Gold, 301}), 100);
  EXPECT_EQ(notice->text, "Could not be collected 50 GOLD because the storage is full.");
  EXPECT_EQ(InVillage::CancelRefund::ReturnHalf(manager, std::vector<Global::Data::BuildingCommonCostStaticData>{}), 0);
  EXPECT_EQ(Balance(CurrencyType::Gold), 1000);
}

}  // namespace
