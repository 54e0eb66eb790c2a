// The building panel and the upgrade progress part: the panel opens as the
// BuildingInfo panel with the next level's price and time, refuses an
// upgrade without a free builder and otherwise hands it to the upgrade part
// and closes with the bar; its gem finish ends the job and announces it. The
// progress part shows the running upgrade's share of time left and the time
// as text, from a finished building only, and hides when the upgrade goes;
// the end of a storage's or the hall's upgrade recomputes the capacities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/interface/UIBuildUpgradeProcessManager.h"
#include "tests/game/interface/BuildingActionFixture.h"

namespace {

using Messages = Notification::ConstNotificationMessages;
using InGameUI::UIBuildUpgradeProcessManager;
using InVillage::UIPanelEnum;

// Uses a gold collector with small hand-set rows in place of the authored tables, so prices, times
// and gem costs can be written as literals.
class BuildingPanelTest : public BuildingActionFixture {
 protected:
  void SetUp() override {
    BuildingActionFixture::SetUp();
    // The arguments are level, price and build time in seconds. Level 2 therefore supplies the
    // "500" and "48s" of the upgrade form, and level 1 the 60 seconds of the construction test.
    SetCollectorLevel(1, 100, 60);
    SetCollectorLevel(2, 500, 48);
    // Records each panel announced on the hub, in order, so a test can check both which panel
    // opened and that it was announced once.
    listeners.push_back(panelHub->OnPanelOpenButtonClick.Add([this](UIPanelEnum type) { opened.push_back(type); }));
  }
  InGameUI::UIBuildingPanelButtonManager& buttons() { return *panel->buttonManager; }
  void OpenPanel(VillageBuilding* b, PanelType type) { buttonHub->OnOpenBuildingPanel.Invoke(b->SharedData(), type); }

  std::vector<UIPanelEnum> opened;
};

// The panel takes part in the hub's one-panel-at-a-time rule from both sides: its own opening is
// announced as BuildingInfo, and the Shop announcement at the end closes it.
TEST_F(BuildingPanelTest, TheUpgradeFormShowsTheNextLevelAndClosesTheBar) {
  VillageBuilding* b = Collector();
  Select(b);
  OpenPanel(b, PanelType::Upgrade);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_FALSE(bar->IsOpen());
  EXPECT_EQ(opened, (std::vector<UIPanelEnum>{UIPanelEnum::BuildingInfo}));
  EXPECT_EQ(panel->nameText->text, "Gold Collector <color=#00FF00>UPGRADE TO LEVEL 2?</color>");
  EXPECT_EQ(panel->upgradeAmount->text, "500");
  EXPECT_EQ(panel->upgradeCurrencyText->text, "Elixir");
  EXPECT_EQ(panel->buildTime->text, "48s");
  EXPECT_TRUE(Shows(buttons().upgradeButton));
  EXPECT_FALSE(Shows(buttons().upgradeEndButton));
  // Any other panel hides it.
  panelHub->OnPanelOpenButtonClick.Invoke(UIPanelEnum::Shop);
  EXPECT_FALSE(panel->IsOpen());
}

// A refusal must leave everything as it was: no start, the panel open and the bar not closed. The
// same click is then repeated with a builder available.
TEST_F(BuildingPanelTest, TheUpgradeIsRefusedWithoutAFreeBuilderAndStartedWithOne) {
  VillageBuilding* b = Collector();
  OpenPanel(b, PanelType::Upgrade);
  buttons().OnUpgradeButtonClick();
  EXPECT_EQ(notice->text, Messages::YOU_HAVE_NOT_ENOUGH_BUILDER);
  EXPECT_EQ(Upgrade(b)->starts, 0);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(barCloses, 0);

  // The hut is added while the panel is open, so the free builder has to be looked up at the
  // click, not remembered from the opening.
  BuilderHut({10, 10});
  buttons().OnUpgradeButtonClick();
  EXPECT_EQ(Upgrade(b)->starts, 1);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(barCloses, 1);
  EXPECT_EQ(panelCloses, (std::vector<UIPanelEnum>{UIPanelEnum::BuildingInfo}));
}

TEST_F(BuildingPanelTest, TheInformationFormReopensInTheUpgradeForm) {
  VillageBuilding* b = Collector();
  OpenPanel(b, PanelType::Info);
  EXPECT_EQ(panel->nameText->text, "Gold Collector (Level 1)");
  buttons().OnUpgradeButtonClick();
  // The second opening goes through the same hub event as the first, so other listeners see both.
  // The click only changes the form; nothing is started and no builder is asked for.
  EXPECT_EQ(panelOpens, (std::vector<PanelType>{PanelType::Info, PanelType::Upgrade}));
  EXPECT_EQ(panel->nameText->text, "Gold Collector <color=#00FF00>UPGRADE TO LEVEL 2?</color>");
  EXPECT_EQ(Upgrade(b)->starts, 0);
}

TEST_F(BuildingPanelTest, TheProcessFormsGemFinishEndsTheUpgradeAndAnnouncesIt) {
  // Replaces the 48 seconds from SetUp and must come before the collector is made, whose upgrade
  // starts at this moment. A full hour is then left, priced at 25 gems.
  SetCollectorLevel(2, 500, 3600);
  VillageBuilding* b = Collector(Job::Upgrade, 0);
  OpenPanel(b, PanelType::Process);
  EXPECT_FALSE(Shows(buttons().upgradeButton));
  EXPECT_TRUE(Shows(buttons().upgradeEndButton));
  EXPECT_EQ(buttons().gemCountText->text, "Finish (25 gems)");

  // Of the 500 starting gems 476 are spent, which leaves 24, one short of the price. Adding a
  // single gem later makes exactly 25, so both sides of the limit are tested.
  ASSERT_TRUE(gems->TrySpendGem(500 - 24));
  buttons().OnUpgradeEndButtonCLick();
  EXPECT_EQ(notice->text, Messages::YOU_HAVE_NOT_ENOUGH_GEM);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(Upgrade(b)->ends, 0);

  gems->AddGem(1);
  // Taken just before the paid click, so that a save made earlier in the test is not mistaken for
  // one caused by the finish.
  const int saves = mapSaves;
  buttons().OnUpgradeEndButtonCLick();
  EXPECT_EQ(gems->GetGem(), 0);
  EXPECT_EQ(Upgrade(b)->ends, 1);
  EXPECT_EQ(b->SharedData()->DynamicData->commonContent.level, 2);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(gemEnds, (std::vector<int>{Id(b)}));
  EXPECT_GT(mapSaves, saves);
}

// Finishing a construction must reach the end of the build once and announce the gem finish once.
// A fresh build of 60 seconds costs 1 gem, which leaves 499 of 500.
TEST_F(BuildingPanelTest, TheProcessFormsGemFinishOfAConstructionEndsItOnceThroughItsRunner) {
  VillageBuilding* b = Collector(Job::Construction, 0);
  OpenPanel(b, PanelType::Process);
  EXPECT_EQ(buttons().gemCountText->text, "Finish (1 gem)");
  buttons().OnUpgradeEndButtonCLick();
  EXPECT_EQ(gems->GetGem(), 499);
  EXPECT_EQ(gemEnds, (std::vector<int>{Id(b)}));
  EXPECT_EQ(buildEnds, 1);
  EXPECT_FALSE(b->SharedData()->IsInBuildProcess());
}

class UpgradeProgressTest : public BuildingActionFixture {
 protected:
  // Only a construction changes the record: its build date is moved back by `secondsAgo`, before
  // the load, so the building is already under construction when the progress part is created on
  // it. Other jobs load a finished building.
  VillageBuilding* WithProgress(Job job, int secondsAgo = 0, int kind = kGoldCollector) {
    auto record = Record(kind, 1, 20, 20);
    if (job == Job::Construction) record->commonContent.buildDate = DateFromNow(-secondsAgo);
    return Load(record, [](engine::GameObject* g) { UIBuildUpgradeProcessManager::CreateOn(g); });
  }
  static UIBuildUpgradeProcessManager& Progress(VillageBuilding* b) {
    return *b->GetComponent<UIBuildUpgradeProcessManager>();
  }
};

TEST_F(UpgradeProgressTest, TheBarShowsTheShareOfTimeLeftAndTheTimeUntilTheUpgradeGoes) {
  VillageBuilding* b = WithProgress(Job::None);
  auto& events = b->SharedData()->EventData;
  UIBuildUpgradeProcessManager& progress = Progress(b);
  EXPECT_FALSE(progress.IsShown());
  // The arguments are the whole time and the time left, in seconds: 90 of 120 fills 0.75. Later
  // news carries only the time left, so the part has to keep the 120 to turn 30 into 0.25.
  events.OnBuildUpgradeStartForTimer.Invoke(120, 90);
  EXPECT_TRUE(progress.IsShown());
  EXPECT_FLOAT_EQ(progress.FillImage()->fillAmount(), 0.75f);
  EXPECT_EQ(progress.TimeText()->text, "1m, 30s");
  events.OnUpgradeLeftTime.Invoke(30);
  EXPECT_FLOAT_EQ(progress.FillImage()->fillAmount(), 0.25f);
  EXPECT_EQ(progress.TimeText()->text, "30s");
  events.OnBuildUpgradeEnd.Invoke();
  EXPECT_FALSE(progress.IsShown());
  // Its overlay canvas goes with it, so nothing of it is laid out.
  EXPECT_FALSE(progress.panel->transform()->parent()->gameObject()->activeSelf());

  // A new start must replace the kept total. Measured against the earlier 120 seconds, the 60 left
  // would fill only half of the bar.
  events.OnBuildUpgradeStartForTimer.Invoke(60, 60);
  EXPECT_FLOAT_EQ(progress.FillImage()->fillAmount(), 1.0f);
  events.OnBuildingUpgradeCancel.Invoke();
  EXPECT_FALSE(progress.IsShown());
}

TEST_F(UpgradeProgressTest, ABuildingUnderConstructionListensOnlyOnceItStands) {
  // Ten minutes of building time keep the construction running, so the first start event arrives
  // while the building is unfinished and must be ignored.
  SetCollectorLevel(1, 100, 600);
  VillageBuilding* b = WithProgress(Job::Construction);
  auto& events = b->SharedData()->EventData;
  events.OnBuildUpgradeStartForTimer.Invoke(120, 120);
  EXPECT_FALSE(Progress(b).IsShown());
  events.OnCompleteBuildProcess.Invoke();
  events.OnBuildUpgradeStartForTimer.Invoke(120, 120);
  EXPECT_TRUE(Progress(b).IsShown());
}

// The end (or cancel) of a storage's or the hall's upgrade changes what the
// storages hold; other kinds leave the capacities alone.
TEST_F(UpgradeProgressTest, AStoragesOrTheHallsUpgradeEndRecomputesTheCapacities) {
  map->BuildingMapData().content->push_back(Record(kTownHall, 1, 30, 30));
  struct Case {
    int kind;
    bool recomputes;
  };
  for (const Case c : {Case{kGoldStorage, true}, Case{kElixirStorage, true}, Case{kTownHall, true},
                       Case{kGoldCollector, false}, Case{kBarracks, false}}) {
    VillageBuilding* b = WithProgress(Job::None, 0, c.kind);
    for (bool cancel : {false, true}) {
      // A capacity of 1 serves as a marker: a recomputation overwrites it, and otherwise it
      // remains. It is set again before each event, so the cancel pass cannot pass on the result
      // of the end pass.
      SetCurrency(CurrencyType::Gold, 0, 1);
      if (cancel)
        b->SharedData()->EventData.OnBuildingUpgradeCancel.Invoke();
      else
        b->SharedData()->EventData.OnBuildUpgradeEnd.Invoke();
      EXPECT_EQ(currency->CurrencyData().goldCapacity != 1, c.recomputes) << c.kind << (cancel ? " cancel" : " end");
    }
  }
}

}  // namespace
