// The action bar's upgrade forms: which of upgrade, gem finish and cancel it
// offers in each state; the gem finish priced from the seconds left, refused
// without the gems, ending a construction through its runner once and an
// upgrade through its part; the cancel giving half the price back as far as
// the storage takes it (and saying what did not fit), a construction cancel
// taking away the building's own record and its cells, every change written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/village/economy/CancelRefund.h"
#include "tests/game/interface/BuildingActionFixture.h"

namespace {

using Messages = Notification::ConstNotificationMessages;
using Category = Global::Data::BuildingCategory;

// Adds nothing to the fixture but gives these tests their own suite name, and serves as the base
// of BuildingActionBarButtonsTest below.
class BuildingActionBarTest : public BuildingActionFixture {};

TEST_F(BuildingActionBarTest, TheButtonsFollowTheBuildingsState) {
  // The tables are set before the buildings are made, because a building copies its values from
  // them. Level 1's 60 seconds time a construction, level 2's 48 the upgrade from level 1.
  SetCollectorLevel(1, 100, 60);
  SetCollectorLevel(2, 500, 48);
  SetHutBuildTime(30);
  enum class Kind { Collector, Hut, NoUpgradePart };
  struct Case {
    const char* name;
    Kind kind;
    Job job;
    int secondsAgo;
    // In the order of BarButtons(): upgrade, gem finish, cancel.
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
    // Moves six cells along before use, so the first building stands at x = 16, the next at 22,
    // and their footprints stay apart.
    const Cell cell{x += 6, 20};
    // The gold storage is loaded without a callback that adds parts, which makes it the case of a
    // building that has no upgrade part.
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
  // Selected again because opening a panel closes the bar. Between the two presses the building
  // changes in nothing but the flag set next.
  Select(b);
  Upgrade(b)->IsInUpgradeProcess = true;
  bar->UpgradeButtonOnClick();
  EXPECT_EQ(panelOpens, (std::vector<PanelType>{PanelType::Upgrade, PanelType::Process}));
}

TEST_F(BuildingActionBarTest, TheGemFinishLabelCarriesThePriceOfTheSecondsLeft) {
  struct Case {
    // The price follows the build time minus the time passed: 120 - 59 leaves 61 seconds, the same
    // 2 gems as a fresh 61-second job, while 60 seconds still cost 1. Longer jobs are cheaper per
    // hour: one hour costs 25 gems, but a whole day 363 and not 24 * 25 = 600.
    int buildSeconds;
    int secondsAgo;
    const char* label;
  };
  const Case cases[] = {
      {60, 0, "Finish (1 gem)"},           {61, 0, "Finish (2 gems)"},    {120, 59, "Finish (2 gems)"},
      {3600, 0, "Finish (25 gems)"},       {3725, 0, "Finish (26 gems)"}, {86400, 0, "Finish (363 gems)"},
      {86400, 43200, "Finish (202 gems)"},
  };
  int x = 10;
  for (const Case& c : cases) {
    // Set again for each case before its building is made; the buildings of earlier cases keep
    // what they copied.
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
  // Counted just before the press, since making the building may have written the map too. The
  // later check asks for more writes, not for an exact number.
  const int saves = mapSaves;
  bar->UpgradeEndButtonOnClick();
  EXPECT_EQ(gems->GetGem(), 500 - 25);
  // The stub's UpgradeEnd() returns early when no upgrade runs, so this counts real endings and
  // not calls.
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
  // The press pays and announces the building's id on the hub. The StubRunner with that id then
  // raises OnCompleteBuildProcess, clears the build date and announces the build end, which is
  // what the counters below record.
  bar->UpgradeEndButtonOnClick();
  EXPECT_EQ(gems->GetGem(), 500 - 6);  // 10 minutes
  // One entry with this building's id: the runner compares ids, so another building under
  // construction would not react.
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
  // Placed away from the first building's default cell {20, 20}, so that both can stand on the
  // grid at once.
  VillageBuilding* upgrading = Collector(Job::Upgrade, 0, {30, 30});
  ASSERT_TRUE(gems->TrySpendGem(500 - 5));  // 5 left: neither 6 nor 25 is covered
  for (VillageBuilding* b : {building, upgrading}) {
    // Cleared for each building; otherwise the refusal of the first would satisfy the check for
    // the second.
    notice->text.clear();
    Select(b);
    bar->UpgradeEndButtonOnClick();
    EXPECT_EQ(notice->text, Messages::YOU_HAVE_NOT_ENOUGH_GEM);
    EXPECT_EQ(gems->GetGem(), 5);
  }
  EXPECT_TRUE(gemEnds.empty());
  EXPECT_EQ(Upgrade(upgrading)->ends, 0);
  // A refused finish must leave the job running as well as the gems untouched, so the player can
  // still wait for it or cancel it.
  EXPECT_TRUE(building->SharedData()->IsInBuildProcess());
  EXPECT_EQ(upgrading->SharedData()->DynamicData->commonContent.level, 1);
}

// Half of a 1001-elixir upgrade is 500: all of it, some of it or none of it
// fits; what does not is lost and the player is told how much.
TEST_F(BuildingActionBarTest, AnUpgradeCancelGivesHalfThePriceBackAsFarAsTheStorageTakesIt) {
  // Half of 1001 is 500 in whole numbers. From 9800 the sum would be 10300, so the balance stops
  // at the capacity of 10000 and 300 are reported lost; a full storage loses the whole 500.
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
    // Balance and capacity are set anew for each case, because the previous refund has changed the
    // balance.
    SetCurrency(CurrencyType::Elixir, c.elixir, c.capacity);
    VillageBuilding* b = Collector(Job::Upgrade, 0, {x += 6, 20});
    // The news list is shared by the whole test, while the cancel count checked below belongs to
    // the case's own building.
    cancelNews.clear();
    Select(b);
    const int saves = mapSaves;
    bar->UpgradeCancelButtonOnClick();
    EXPECT_EQ(Balance(CurrencyType::Elixir), c.elixirAfter) << c.elixir;
    EXPECT_EQ(notice->text, c.message) << c.elixir;
    EXPECT_EQ(Upgrade(b)->cancels, 1);
    EXPECT_TRUE(b->SharedData()->DynamicData->commonContent.upgradeDate.empty());
    // The level stays at 1: a cancel must not pass through the ending that raises it.
    EXPECT_EQ(b->SharedData()->DynamicData->commonContent.level, 1);
    EXPECT_GT(mapSaves, saves);
    // Exactly one announcement per cancel, carrying the category and the kind of the building, not
    // its unique id.
    EXPECT_EQ(cancelNews, (std::vector<std::pair<Category, int>>{{Category::Resources, kGoldCollector}}));
    // Reopened on the idle building.
    EXPECT_EQ(BarButtons(), (std::vector<bool>{true, false, false}));
  }
}

TEST_F(BuildingActionBarTest, AConstructionCancelTakesItsOwnRecordAndCellsAndFreesItsBuilder) {
  // Priced in gold here, unlike the default elixir: half of 301 is 150 in whole numbers, and the
  // starting balance is zero.
  SetCollectorLevel(1, 301, 600, CurrencyType::Gold);
  // The hut stands first so that there is a builder to send to the construction.
  BuilderHut({10, 10});
  const Cell cell{20, 20};
  // A saved trap on the same cell that the load skipped: it must stay.
  auto trap = Record(20, 1, cell.x, cell.y);
  // Added ahead of the collector's record and on the same cell, so a removal that searched by
  // position could take the trap instead.
  map->BuildingMapData().content->push_back(trap);
  VillageBuilding* b = Collector(Job::Construction, 0, cell);
  // Taken before the cancel, as the building must not be used afterwards. MapHolds() compares
  // pointers, so it finds this very record and not one that looks alike.
  const auto record = b->SharedData()->DynamicData;
  workers->SendWorkerForBuild(b->SharedData());
  ASSERT_EQ(workers->WorkingWorkerAmount(), 1);
  // Shows that the cells are taken beforehand; without it the check after the cancel could pass on
  // a grid that was never marked.
  ASSERT_FALSE(grid->CanBuildableNodes(cell, 3));
  // A weak reference can be asked about the building after its destruction, which the plain
  // pointer b cannot.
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
  // Record, cells, builder and bar are checked right after the press; the object itself is given
  // one frame to disappear.
  Frame();
  EXPECT_EQ(building.get(), nullptr);
}

TEST_F(BuildingActionBarTest, AConstructionThatIsOverOffersNoCancelAndKeepsItsRecord) {
  SetCollectorLevel(1, 300, 60, CurrencyType::Gold);
  // Started 61 seconds ago with a build time of 60, so the time is over by one second.
  VillageBuilding* b = Collector(Job::Construction, 61);
  const auto record = b->SharedData()->DynamicData;
  Select(b);
  // Calls the handler directly although the button is hidden: the handler itself has to refuse. A
  // cancel accepted here would delete a finished building and pay 150 gold.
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
  // Emptied so that the later check for an empty text proves this cancel showed no message.
  notice->text.clear();
  Select(hut);
  bar->UpgradeCancelButtonOnClick();
  EXPECT_EQ(Balance(CurrencyType::Gold), 0);
  EXPECT_EQ(Balance(CurrencyType::Elixir), 0);
  EXPECT_EQ(notice->text, "");
  EXPECT_FALSE(MapHolds(record));
  // Without a refund the cancel is still a full one: the record goes and the news goes out, here
  // with category Uniques and type 0.
  EXPECT_EQ(cancelNews, (std::vector<std::pair<Category, int>>{{Category::Uniques, 0}}));
}

// Every button of the bar, in the order of Shown().
enum Button {
  kInfo,
  kUpgrade,
  // Shares its name with the building kind kBarracks, so the tests write Button::kBarracks when
  // they mean the button.
  kBarracks,
  kLaboratory,
  kArmy,
  kCollect,
  kRemove,
  kCloseRemove,
  kUpgradeEnd,
  kUpgradeCancel,
  kDeck,
};

class BuildingActionBarButtonsTest : public BuildingActionBarTest {
 protected:
  std::vector<Button> Shown() const {
    // The position in this array is cast to Button, so its order must match the enum. A new button
    // needs an entry in both and a higher loop bound.
    const engine::ui::Button* buttons[] = {bar->infoButton,          bar->upgradeButton,     bar->barracksButton,
                                           bar->laboratoryButton,    bar->armyButton,        bar->collectButton,
                                           bar->removeButton,        bar->closeRemoveButton, bar->upgradeEndButton,
                                           bar->upgradeCancelButton, bar->deckButton};
    std::vector<Button> shown;
    for (int i = 0; i < 11; ++i)
      if (buttons[i] && buttons[i]->gameObject()->activeSelf()) shown.push_back(static_cast<Button>(i));
    return shown;
  }
  // A building of kind `id` with the stand-in parts.
  VillageBuilding* Kind(int id, int level, Cell cell, Job job = Job::None) {
    auto record = Record(id, level, cell.x, cell.y);
    if (job == Job::Construction) record->commonContent.buildDate = DateFromNow(0);
    if (job == Job::Upgrade) record->commonContent.upgradeDate = DateFromNow(0);
    // Every building made here gets both parts, even huts and obstacles. An upgrade button missing
    // from them therefore comes from the authored list or the state, not from a missing part.
    // Unlike Collector(), this helper does not mark the grid.
    VillageBuilding* b = Load(record, [](engine::GameObject* g) {
      g->AddComponent<StubUpgrade>();
      g->AddComponent<StubRunner>();
    });
    // The stub does not read the saved date when it is loaded, so the running flag has to be set
    // by hand to agree with it.
    if (job == Job::Upgrade) Upgrade(b)->IsInUpgradeProcess = true;
    return b;
  }
  // A member, so it is already capturing when the test body begins.
  engine::ConsoleCapture console;
};

TEST_F(BuildingActionBarButtonsTest, TheAuthoredListAndTheBuildingsStateDecideTheButtonsAndTheTitle) {
  SetCollectorLevel(1, 100, 600);
  // The upgrading case is at level 3, so its time comes from level 4.
  SetCollectorLevel(4, 500, 600);
  SetHutBuildTime(600);
  constexpr int kLittleTree = 70;
  constexpr int kRuinedTower = 715;
  struct Case {
    const char* name;
    int id;
    int level;
    Job job;
    bool removing;
    std::string title;
    // Listed in the order of the enum, as Shown() returns it. That is why kCollect stands before
    // kUpgradeEnd in the running jobs.
    std::vector<Button> shown;
  };
  const Case cases[] = {
      {"idle collector", kGoldCollector, 3, Job::None, false, "Gold Collector (Level 3)", {kInfo, kUpgrade, kCollect}},
      {"upgrading",
       kGoldCollector,
       3,
       Job::Upgrade,
       false,
       "Gold Collector (Level 3)",
       {kInfo, kCollect, kUpgradeEnd, kUpgradeCancel}},
      {"under construction",
       kGoldCollector,
       1,
       Job::Construction,
       false,
       "Gold Collector (Level 1)",
       {kInfo, kCollect, kUpgradeEnd, kUpgradeCancel}},
      {"storage, default buttons", kGoldStorage, 2, Job::None, false, "Gold Storage (Level 2)", {kInfo, kUpgrade}},
      {"obstacle", kLittleTree, 1, Job::None, false, "Little Tree", {kRemove}},
      {"obstacle being removed", kLittleTree, 1, Job::None, true, "Little Tree", {kCloseRemove}},
      {"ruined tower", kRuinedTower, 1, Job::None, false, "Ruined Tower", {}},
      {"hut", kHut, 1, Job::None, false, "Builder Hut", {kInfo}},
      {"hut under construction",
       kHut,
       1,
       Job::Construction,
       false,
       "Builder Hut",
       {kInfo, kUpgradeEnd, kUpgradeCancel}},
      {"barracks", kBarracks, 1, Job::None, false, "Barracks (Level 1)", {kInfo, kUpgrade, Button::kBarracks, kDeck}},
  };
  int x = 4;
  for (const Case& c : cases) {
    VillageBuilding* b = Kind(c.id, c.level, {x += 6, 20}, c.job);
    // Set before Select(), because opening the bar is the moment it chooses between the remove and
    // the close-remove button.
    b->SharedData()->IsRemoving = c.removing;
    Select(b);
    EXPECT_TRUE(bar->IsOpen()) << c.name;
    EXPECT_EQ(bar->Current(), b->SharedData()) << c.name;
    EXPECT_EQ(bar->buildingNameAndLevelText->text, c.title) << c.name;
    EXPECT_EQ(Shown(), c.shown) << c.name;
  }
}

TEST_F(BuildingActionBarButtonsTest, TheCollectIconAndTheRemovalPriceShowTheirCurrency) {
  Select(Kind(kGoldCollector, 1, {10, 10}));
  // The icon shows what the building yields, not what it costs: a gold collector is paid for in
  // elixir.
  EXPECT_EQ(bar->collectIcon->sprite, engine::Sprite::Get("Icon_Gold"));
  Select(Kind(kElixirCollector, 1, {16, 10}));
  EXPECT_EQ(bar->collectIcon->sprite, engine::Sprite::Get("Icon_Elixir"));
  // The little tree's removal: 100 elixir.
  Select(Kind(70, 1, {22, 10}));
  EXPECT_EQ(bar->obstacleRemoveAmountText->text, "100");
  EXPECT_EQ(bar->obstacleRemoveCostIcon->sprite, engine::Sprite::Get("Icon_Elixir"));
}

// The previous building's buttons must not stay live under the new title.
TEST_F(BuildingActionBarButtonsTest, AKindWithoutAListEntryLogsItAndShowsNoButtons) {
  auto& list = bar->uiBuildingDownPanelButtonListData;
  // Erases through a reference to the bar's own list, so the bar itself loses the entry. The gold
  // storage is the kind with id 3 named in the log text below.
  std::erase_if(list, [](const auto& entry) { return entry.IsMatchedID(kGoldStorage); });
  // A listed kind is shown first, so that there are live buttons which could be left over; the
  // next assertion makes sure of that.
  Select(Kind(kGoldCollector, 1, {10, 10}));
  ASSERT_FALSE(Shown().empty());
  Select(Kind(kGoldStorage, 2, {16, 10}));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Non match found button list data to building type id 3"));
  EXPECT_EQ(Shown(), std::vector<Button>{});
  EXPECT_EQ(bar->buildingNameAndLevelText->text, "Gold Storage (Level 2)");
  // The title names the new building, yet the bar holds no current one. The two presses below must
  // cope with that and open nothing, neither for this building nor for the previous one.
  EXPECT_EQ(bar->Current(), nullptr);
  bar->UpgradeButtonOnClick();
  bar->InfoButtonOnClick();
  EXPECT_TRUE(panelOpens.empty());
}

TEST_F(BuildingActionBarButtonsTest, EachButtonRaisesItsRequestForTheShownBuilding) {
  VillageBuilding* b = Kind(kBarracks, 1, {10, 10});
  std::vector<std::string> requests;
  listeners.push_back(buttonHub->OnOpenBarracksPanel.Add(
      [&](SharedData* d) { requests.push_back(d == b->SharedData() ? "barracks" : "barracks of another"); }));
  listeners.push_back(buttonHub->OnOpenLaboratoryPanel.Add([&](SharedData*) { requests.push_back("laboratory"); }));
  listeners.push_back(buttonHub->OnOpenArmyCampPanel.Add([&](SharedData*) { requests.push_back("army"); }));
  std::vector<InVillage::UIPanelEnum> panelsOpened;
  listeners.push_back(
      panelHub->OnPanelOpenButtonClick.Add([&](InVillage::UIPanelEnum p) { panelsOpened.push_back(p); }));
  Select(b);
  // The handlers are called directly, since a barracks shows no laboratory or army button. The
  // request goes out whichever kind is selected.
  bar->BarracksButtonOnClick();
  bar->LaboratoryButtonOnClick();
  bar->ArmyButtonOnClick();
  EXPECT_EQ(requests, (std::vector<std::string>{"barracks", "laboratory", "army"}));
  // The information panel opens, and as every panel does, closes the bar.
  bar->InfoButtonOnClick();
  EXPECT_EQ(panelOpens, std::vector<PanelType>{PanelType::Info});
  EXPECT_FALSE(bar->IsOpen());
  // The deck opens through the panel hub.
  Select(b);
  // Emptied so that the check below sees the deck press alone.
  panelsOpened.clear();
  // Goes through the button's onClick instead of a handler, so the wiring of the button is tested
  // too.
  bar->deckButton->onClick.Invoke();
  EXPECT_EQ(panelsOpened, std::vector<InVillage::UIPanelEnum>{InVillage::UIPanelEnum::Deck});
  EXPECT_FALSE(bar->IsOpen());
  // Closing also drops the current building and its title, so a late press cannot act on a
  // building that is no longer shown.
  EXPECT_EQ(bar->Current(), nullptr);
  EXPECT_EQ(bar->buildingNameAndLevelText->text, "");
}

TEST_F(BuildingActionBarButtonsTest, TheBarFollowsTheEndsOfJobsOfItsBuildingOnly) {
  SetCollectorLevel(2, 500, 3600);
  VillageBuilding* shown = Kind(kGoldCollector, 1, {10, 10}, Job::Upgrade);
  Select(shown);
  ASSERT_EQ(Shown(), (std::vector<Button>{kInfo, kCollect, kUpgradeEnd, kUpgradeCancel}));
  // The upgrade ended out of the bar's sight (its part, on time).
  Upgrade(shown)->UpgradeEnd();
  // Raised by hand in the form the hub uses: category, kind and the level reached. The bar takes
  // the new level and buttons from this news without being selected again.
  upgradeHub->OnBuildingUpgradeEndAction.Invoke(Category::Resources, kGoldCollector, 2);
  EXPECT_EQ(Shown(), (std::vector<Button>{kInfo, kUpgrade, kCollect}));
  EXPECT_EQ(bar->buildingNameAndLevelText->text, "Gold Collector (Level 2)");
  // A gem end of another building, or one heard while closed, changes nothing.
  Upgrade(shown)->IsInUpgradeProcess = true;
  shown->SharedData()->DynamicData->commonContent.upgradeDate = DateFromNow(0);
  // The building was just put back into an upgrade without telling the bar. A refresh would now
  // show finish and cancel, so the unchanged buttons prove that the foreign id was ignored.
  upgradeHub->OnBuildingGemEndAction.Invoke(Id(shown) + 1000);
  EXPECT_EQ(Shown(), (std::vector<Button>{kInfo, kUpgrade, kCollect}));
  bar->CloseBuildingPanel();
  // This time the id is the right one but the bar is closed, and it must not reopen. The
  // StubRunner hears it as well and returns, because no construction is running.
  upgradeHub->OnBuildingGemEndAction.Invoke(Id(shown));
  EXPECT_FALSE(bar->IsOpen());
  EXPECT_EQ(Shown(), std::vector<Button>{});
}

// The same helper serves the obstacle cancel; any price, either currency.
TEST_F(BuildingActionBarTest, TheRefundHelperSaysWhatDidNotFit) {
  SetCurrency(CurrencyType::Gold, 900, 1000);
  // Half of 301 is 150, and 900 of 1000 leaves room for 100. The return value is the amount
  // stored, not the half that was due; the remaining 50 appear in the message.
  EXPECT_EQ(InVillage::CancelRefund::ReturnHalf(manager, {CurrencyType::Gold, 301}), 100);
  EXPECT_EQ(notice->text, "Could not be collected 50 GOLD because the storage is full.");
  // A building without a price has an empty cost list: nothing is paid and the balance stays at
  // 1000.
  EXPECT_EQ(InVillage::CancelRefund::ReturnHalf(manager, std::vector<Global::Data::BuildingCommonCostStaticData>{}), 0);
  EXPECT_EQ(Balance(CurrencyType::Gold), 1000);
}

}  // namespace
