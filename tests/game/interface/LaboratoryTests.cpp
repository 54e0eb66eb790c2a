// The laboratory: which kinds the barracks and laboratory levels open, why an
// item refuses, that a research is paid and granted once (count-down, gems,
// both in one frame), that its gem price follows the saved date, that it goes
// on across a scene change, and how saved records outside the model are met.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/timers/DurationText.h"
#include "tests/game/interface/LaboratoryFixture.h"

namespace {

using Kind = Global::Data::BarracksSoldier;

// Adds nothing to the fixture and only names the suite. GoogleTest builds a new fixture for each
// TEST_F, so recorded starts, ends and saves begin empty. Cases looped inside one test share a
// fixture, which is why those loops reset levels, buildings and toasts by hand.
class LaboratoryTest : public LaboratoryFixture {};

// Price colour when the elixir balance is below the cost; kWhite is the colour when the balance
// covers it.
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

// Laboratory level and elixir are set high so that the barracks level alone decides. At barracks
// level 3 the first three kinds open and the other three stay locked; at level 4 Goblin joins them
// and WallBreaker still waits.
TEST_F(LaboratoryTest, TheBarracksLevelEnablesTheKindsBelowItAndAnUpgradeEndOpensTheNext) {
  // A laboratory high enough for every kind's first research.
  Village(3, 5, 100000);
  OpenLaboratory();
  ASSERT_TRUE(Shown(laboratoryPanel->panel));
  ASSERT_EQ(laboratoryPanel->Items().size(), 6u);
  struct Case {
    Kind kind;
    bool enabled;
  };
  const std::vector<Case> cases{{Kind::Barbarian, true}, {Kind::Archer, true},       {Kind::Giant, true},
                                {Kind::Goblin, false},   {Kind::WallBreaker, false}, {Kind::Wizard, false}};
  for (const Case& c : cases) {
    LabItem* item = ItemOf(c.kind);
    ASSERT_NE(item, nullptr) << engine::EnumName(c.kind);
    EXPECT_EQ(item->CanResearch(), c.enabled) << engine::EnumName(c.kind) << ": " << item->ResearchMessage();
    EXPECT_EQ(item->IsUnlockedLook(), c.enabled) << engine::EnumName(c.kind);
    EXPECT_EQ(Shown(item->soldierLocked), !c.enabled) << engine::EnumName(c.kind);
    EXPECT_EQ(Shown(item->pricePanel), c.enabled) << engine::EnumName(c.kind);
    if (!c.enabled) {
      // A locked item must answer with a toast alone. The check after the loop that infoRequests
      // is empty proves that none of these clicks asked for the information panel.
      item->button->onClick.Invoke();
      EXPECT_EQ(Toast(), "Soldier Is Not Enabled.") << engine::EnumName(c.kind);
    }
  }
  EXPECT_TRUE(infoRequests.empty());

  // The barracks reaches 4: the records take the new level, Goblin opens.
  (*map->BuildingMapData().content)[0]->commonContent.level = 4;
  // The record is changed before the event is raised, so a listener that reads the barracks from
  // the map finds the same 4 that the event carries.
  upgradeHub->OnBarracksUpgradeEnd.Invoke(4);
  EXPECT_TRUE(ItemOf(Kind::Goblin)->CanResearch());
  EXPECT_FALSE(ItemOf(Kind::WallBreaker)->CanResearch());
}

// Each case leaves one reason to refuse: 100 elixir against a price of 150, a level 1 laboratory
// where level 2 is required, or a soldier already on the last row. Only the elixir case keeps the
// price panel, since there the price itself explains the refusal.
TEST_F(LaboratoryTest, AnItemThatCannotResearchSaysWhyAndStartsNothing) {
  struct Case {
    const char* name;
    int laboratoryLevel;
    int elixir;
    int levelRequired;
    bool maxLevel;
    const char* message;
    bool pricePanel;
  };
  const std::vector<Case> cases{
      {"short of elixir", 1, 100, 1, false, "You have not enough elixir", true},
      {"laboratory too low", 1, 100000, 2, false, "Laboratory Level Is Not Enough For Upgrade.", false},
      {"last level", 3, 100000, 1, true, "This Soldier is max level", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Village adds building records on each pass, so those of the previous case are removed first.
    map->BuildingMapData().content->clear();
    SetLevel(Kind::Barbarian, c.maxLevel ? Rows(Kind::Barbarian) : 1);
    Village(3, c.laboratoryLevel, c.elixir);
    // The index passed is the current level, and rows count from zero, so 1 addresses the row of
    // level 2. A soldier on the last row has no following row to price, so that case skips the
    // call.
    if (!c.maxLevel) SetResearch(Kind::Barbarian, 1, 150, 60, c.levelRequired);
    OpenLaboratory();
    LabItem* item = ItemOf(Kind::Barbarian);
    EXPECT_FALSE(item->CanResearch());
    EXPECT_EQ(item->ResearchMessage(), c.message);
    EXPECT_EQ(Shown(item->pricePanel), c.pricePanel);
    EXPECT_FALSE(Shown(item->timerPanel));
    if (c.pricePanel) {
      EXPECT_EQ(item->priceText->text, "150");
      EXPECT_EQ(item->priceText->color, kRed);
    }
    EXPECT_EQ(item->levelText->text, std::to_string(c.maxLevel ? Rows(Kind::Barbarian) : 1));
    // Emptied so that the next toast can only come from the click that follows, not from a message
    // left by an earlier step.
    notice->text.clear();
    Research(Kind::Barbarian);
    EXPECT_EQ(Toast(), c.message);
    // The panel's own upgrade request is refused the same way.
    notice->text.clear();
    // This route goes around both the item's button and the information panel, so the refusal has
    // to hold here as well.
    armyHub->OnLaboratoryUpgradeButtonClickAction.Invoke(Kind::Barbarian);
    EXPECT_EQ(Toast(), c.message);
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(laboratoryPanel->LaboratoryIsResearching());
    EXPECT_EQ(Balance(CurrencyType::Elixir), c.elixir);
    // The next Village overwrites the laboratory pointer, so the old building has to be destroyed
    // while it can still be reached.
    DropLaboratory();
  }
}

// Reading is clamped but the record is not. Level 9 is shown as 9 and treated as the last level,
// level 0 is shown as 0 and still gets a price, and both stored values are unchanged at the end.
// SetResearch is not called, so 420 comes from the loaded balance.
TEST_F(LaboratoryTest, ASavedLevelOutsideTheTableReadsTheNearestRowAndKeepsItsValue) {
  SetLevel(Kind::Barbarian, 9);
  SetLevel(Kind::Archer, 0);
  Village(3, 5, 100000);
  OpenLaboratory();
  LabItem* barbarian = ItemOf(Kind::Barbarian);
  EXPECT_EQ(barbarian->levelText->text, "9");
  EXPECT_EQ(barbarian->ResearchMessage(), "This Soldier is max level");
  EXPECT_FALSE(barbarian->CanResearch());
  LabItem* archer = ItemOf(Kind::Archer);
  EXPECT_EQ(archer->levelText->text, "0");
  EXPECT_EQ(archer->priceText->text, "420");
  EXPECT_EQ(Level(Kind::Barbarian), 9);
  EXPECT_EQ(Level(Kind::Archer), 0);
  // The information panel reads the last row for 9.
  armyHub->OnSoldierInfoClickAction.Invoke(Kind::Barbarian, InfoType::SoldierUpgrade);
  EXPECT_FALSE(info->ShowsUpgradeForm());
  EXPECT_EQ(info->soldierLaboratoryUpgradeButtonPriceText->text, "");
}

// With 1000 elixir, Archer's 420 leaves 580. That still covers Barbarian's 300 but not Giant's
// 900, so one payment puts the other two items into different states.
TEST_F(LaboratoryTest, AResearchIsPaidOnceWrittenAtOnceAndEveryItemSeesIt) {
  Village(3, 1, 1000);
  SetResearch(Kind::Archer, 1, 420, 660);
  SetResearch(Kind::Barbarian, 1, 300, 600);
  SetResearch(Kind::Giant, 1, 900, 600);
  // Records rebuilt again: still one request handler per item.
  laboratoryPanel->Initialize();
  // One handler for each of the six items. Every SetResearch call also runs Initialize, so
  // handlers left over from an earlier pass would raise this count and make one request act
  // several times.
  EXPECT_EQ(armyHub->OnLaboratoryUpgradeButtonClickAction.size(), 6u);
  OpenLaboratory();
  // The item's click only opens the information panel. Payment and start wait for the upgrade
  // button there.
  ItemOf(Kind::Archer)->button->onClick.Invoke();
  ASSERT_EQ(infoRequests.size(), 1u);
  EXPECT_EQ(infoRequests[0], (std::pair{Kind::Archer, InfoType::SoldierUpgrade}));
  ASSERT_TRUE(Shown(info->panel));
  // Taken after the panel is open, so the later increase belongs to the purchase click.
  const int savesBefore = mapSaves;
  info->upgradeButton->onClick.Invoke();

  EXPECT_EQ(Toast(), "");
  EXPECT_EQ(Balance(CurrencyType::Elixir), 580);
  EXPECT_EQ(starts, std::vector<Kind>{Kind::Archer});
  EXPECT_TRUE(Saved().hasSoldier);
  EXPECT_EQ(Saved().soldierUniqueID, static_cast<int>(Kind::Archer));
  // The start date is saved, not the time left. The clock is stepped by hand, so exact equality
  // holds.
  EXPECT_EQ(Saved().dateTime, DateFromNow(0));
  EXPECT_GT(mapSaves, savesBefore);
  EXPECT_FALSE(Shown(info->panel));
  EXPECT_TRUE(GemButtonShown());

  LabItem* archer = ItemOf(Kind::Archer);
  EXPECT_TRUE(Shown(archer->timerPanel));
  EXPECT_EQ(archer->ResearchMessage(), "Now Laboratory is upgrading.");
  LabItem* barbarian = ItemOf(Kind::Barbarian);
  // White although the item cannot research: the colour follows the balance alone, while the
  // message names the busy laboratory.
  EXPECT_EQ(barbarian->priceText->color, kWhite);
  EXPECT_EQ(barbarian->ResearchMessage(), "Now Laboratory is upgrading.");
  LabItem* giant = ItemOf(Kind::Giant);
  EXPECT_EQ(giant->priceText->color, kRed);
  // Giant is both too expensive and blocked by the running research; the missing elixir is the
  // reason reported.
  EXPECT_EQ(giant->ResearchMessage(), "You have not enough elixir");
  for (Kind kind : {Kind::Archer, Kind::Barbarian, Kind::Giant}) EXPECT_FALSE(ItemOf(kind)->CanResearch());

  // A second request, from the panel or the hub, neither pays nor starts.
  armyHub->OnLaboratoryUpgradeButtonClickAction.Invoke(Kind::Barbarian);
  armyHub->OnLaboratorySoldierButtonClick.Invoke(barbarian->Data());
  EXPECT_EQ(Balance(CurrencyType::Elixir), 580);
  EXPECT_EQ(starts.size(), 1u);

  // The panel reopened and checked again keeps one timer listener per reader.
  for (int i = 0; i < 3; ++i) OpenLaboratory();
  EXPECT_EQ(armyHub->OnLaboratoryResearchInfoPanelTimer.size(), 2u);
  Run(10);
  // 660 s less the 10 s just run.
  EXPECT_EQ(archer->timerText->text, Core::IntExtensions::ConvertToBuildingDate(650));
}

// The balance is enough when the panel opens and too small at the click, 100 against 420. Both the
// item's check and the purchase itself must stop it, leaving no saved date and no gem button.
TEST_F(LaboratoryTest, AFailedPurchaseStartsNothing) {
  Village(3, 1, 1000);
  SetResearch(Kind::Barbarian, 1, 420, 660);
  OpenLaboratory();
  ItemOf(Kind::Barbarian)->button->onClick.Invoke();
  ASSERT_TRUE(Shown(info->panel));
  // The elixir went elsewhere while the information panel was open.
  SetCurrency(CurrencyType::Elixir, 100, 100000);
  info->upgradeButton->onClick.Invoke();
  EXPECT_EQ(Toast(), "You have not enough elixir");
  // A request that skips the item's check (a stale one) meets the purchase.
  notice->text.clear();
  armyHub->OnLaboratorySoldierButtonClick.Invoke(ItemOf(Kind::Barbarian)->Data());
  EXPECT_EQ(Toast(), "You have not enough elixir");
  EXPECT_TRUE(starts.empty());
  EXPECT_FALSE(laboratoryPanel->LaboratoryIsResearching());
  EXPECT_TRUE(Saved().dateTime.empty());
  EXPECT_EQ(Balance(CurrencyType::Elixir), 100);
  EXPECT_FALSE(GemButtonShown());
}

TEST_F(LaboratoryTest, TheCountDownEndRaisesTheLevelOnceAndTheItemOffersTheNextResearch) {
  Village(3, 1, 100000);
  SetResearch(Kind::Barbarian, 1, 420, 20);
  // Row 2 is what the item must offer once the soldier reaches level 2; its values differ from row
  // 1 so that stale ones would show.
  SetResearch(Kind::Barbarian, 2, 850, 40);
  OpenLaboratory();
  Research(Kind::Barbarian);
  ASSERT_EQ(starts.size(), 1u);
  // Five seconds past the 20 s research, so the end falls inside the run.
  Run(25);
  EXPECT_EQ(Level(Kind::Barbarian), 2);
  EXPECT_EQ(dones, std::vector<Kind>{Kind::Barbarian});
  EXPECT_GE(levelSaves, 1);
  EXPECT_FALSE(laboratoryPanel->LaboratoryIsResearching());
  EXPECT_FALSE(Saved().hasSoldier);
  EXPECT_FALSE(GemButtonShown());
  LabItem* barbarian = ItemOf(Kind::Barbarian);
  EXPECT_EQ(barbarian->levelText->text, "2");
  EXPECT_EQ(barbarian->priceText->text, "850");
  EXPECT_EQ(barbarian->Data().laboratoryResearchTime, 40);
  EXPECT_TRUE(barbarian->CanResearch());
  // Keeps running after the end to show that the finished count-down does not grant a second
  // level.
  Run(30);
  EXPECT_EQ(Level(Kind::Barbarian), 2);
}

TEST_F(LaboratoryTest, TheGemFinishTakesItsPriceFromTheSavedDateAndGrantsOnce) {
  Village(3, 1, 100000);
  SetResearch(Kind::Barbarian, 1, 420, 90);
  // Gems are compared with this starting amount, so the test does not depend on what the fixture
  // hands out.
  const int gemsBefore = gems->GetGem();
  OpenLaboratory();
  Research(Kind::Barbarian);
  // Before any count: 90 s left, 2 gems.
  EXPECT_EQ(research->GemPrice(), 2);
  // Away 60 s with no frame: the click prices the 30 s the date leaves.
  clock.ShiftWall(60);
  // No frame has run since the clock moved, so a counter lowered by frames would still say 90. The
  // 30 has to come from the saved date, and the click then costs 1 gem instead of 2.
  EXPECT_EQ(research->SecondsLeft(), 30);
  GemFinish();
  EXPECT_EQ(gems->GetGem(), gemsBefore - 1);
  EXPECT_EQ(Level(Kind::Barbarian), 2);
  // The count-down's end in the same frame, and a second click, give nothing.
  GemFinish();
  // Runs beyond the original 90 s, so a count-down left alive by the gem finish would reach its
  // end here and show up as a second grant.
  Run(100);
  EXPECT_EQ(gems->GetGem(), gemsBefore - 1);
  EXPECT_EQ(Level(Kind::Barbarian), 2);
  EXPECT_EQ(dones.size(), 1u);
}

TEST_F(LaboratoryTest, TooFewGemsLeaveTheResearchRunning) {
  Village(3, 1, 100000);
  SetResearch(Kind::Barbarian, 1, 420, 90);
  // Leaves exactly 1 gem, one short of the 2 that 90 s cost.
  ASSERT_TRUE(gems->TrySpendGem(gems->GetGem() - 1));
  OpenLaboratory();
  Research(Kind::Barbarian);
  GemFinish();
  EXPECT_EQ(Toast(), "You have not enough gem");
  EXPECT_EQ(gems->GetGem(), 1);
  EXPECT_TRUE(laboratoryPanel->LaboratoryIsResearching());
  EXPECT_TRUE(GemButtonShown());
  EXPECT_EQ(Level(Kind::Barbarian), 1);
  // The refused finish must not disturb the count-down, which still ends on its own after 90 s.
  Run(95);
  EXPECT_EQ(Level(Kind::Barbarian), 2);
}

// A 3600 s research is left for 1000 s, so 2600 s remain, or for 4000 s, so it is over before the
// new scene starts. Both paths must end at level 2 with a single completion.
TEST_F(LaboratoryTest, AResearchGoesOnAfterASceneChangeWithTheTimeAwayCredited) {
  struct Case {
    double away;
    int left;  // 0: over at scene start
  };
  for (const Case& c : {Case{1000, 2600}, Case{4000, 0}}) {
    SCOPED_TRACE(c.away);
    // The previous pass raised Archer to level 2, so the level and the recorded ends are reset.
    SetLevel(Kind::Archer, 1);
    dones.clear();
    map->BuildingMapData().content->clear();
    Village(3, 1, 100000);
    SetResearch(Kind::Archer, 1, 420, 3600);
    OpenLaboratory();
    Research(Kind::Archer);
    ASSERT_TRUE(laboratoryPanel->LaboratoryIsResearching());
    // The scene goes; the record stays with the provider.
    engine::GameObject::DestroyImmediate(laboratoryCanvas);
    DropLaboratory();
    // Time passes while no panel exists, so nothing can count it frame by frame.
    clock.ShiftWall(c.away);
    // The panels come first because the laboratory registers with the panel. This also renews the
    // fixture's info and research pointers, which belonged to the destroyed canvas.
    BuildPanels();
    LoadLaboratory(1);
    Frame();
    if (c.left > 0) {
      EXPECT_EQ(research->SecondsLeft(), c.left);
      EXPECT_TRUE(GemButtonShown());
      EXPECT_TRUE(laboratoryPanel->LaboratoryIsResearching());
      auto* area = laboratoryCanvas->GetComponentInChildren<InGameUI::UILaboratoryInfoPanelController>(true);
      EXPECT_TRUE(Shown(area->resourcesPanel));
      // The text names the level the soldier has now, not the one being researched.
      EXPECT_EQ(area->researcherSoldierText->text, "Archer (1. level)");
      EXPECT_EQ(Level(Kind::Archer), 1);
      // Covers the remaining 2600 s and a few more.
      Run(2605);
    }
    EXPECT_EQ(Level(Kind::Archer), 2);
    EXPECT_EQ(dones.size(), 1u);
    EXPECT_FALSE(laboratoryPanel->LaboratoryIsResearching());
    EXPECT_FALSE(GemButtonShown());
    DropLaboratory();
  }
}

// Two outcomes are told apart. A record whose soldier cannot be researched further is cleared,
// while one with a valid soldier and an unusable date starts again with its full time. Neither
// raises a level or reports an end.
TEST_F(LaboratoryTest, ASavedResearchOutsideTheModelIsReportedNotGranted) {
  struct Case {
    const char* name;
    int kind;
    std::string date;  // "now+N": N seconds after now
    int level;
    bool goesOn;
    // Compared only when goesOn is true. The 660 is Barbarian's research time in the loaded
    // balance, as this test sets none.
    int left;
  };
  const std::vector<Case> cases{
      {"not researchable", static_cast<int>(Kind::Balloon), "now", 1, false, 0},
      {"no such kind", 40, "now", 1, false, 0},
      {"at the last level", static_cast<int>(Kind::Barbarian), "now", 6, false, 0},
      {"unreadable date", static_cast<int>(Kind::Barbarian), "yesterday-ish", 1, true, 660},
      {"date after now", static_cast<int>(Kind::Barbarian), "now+500", 1, true, 660},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->BuildingMapData().content->clear();
    SetLevel(Kind::Barbarian, c.level);
    // Written before the panels are rebuilt, so they meet it as a save that was already there.
    map->SetLaboratoryContent({true, c.kind,
                               c.date == "now"       ? DateFromNow(0)
                               : c.date == "now+500" ? DateFromNow(500)
                                                     : c.date});
    engine::GameObject::DestroyImmediate(laboratoryCanvas);
    BuildPanels();
    Village(3, 1, 100000);
    // Taken after the village is loaded, so the save expected below has to happen during the next
    // frame.
    const int savesBefore = mapSaves;
    Frame();
    EXPECT_EQ(laboratoryPanel->LaboratoryIsResearching(), c.goesOn);
    EXPECT_EQ(research->IsResearching(), c.goesOn);
    EXPECT_TRUE(dones.empty());
    EXPECT_EQ(Level(Kind::Barbarian), c.level);
    if (c.goesOn) {
      // A date 500 s ahead must not lengthen the wait: the result is 660, not 1160.
      EXPECT_EQ(research->SecondsLeft(), c.left);
      // Counted from now, and written so.
      EXPECT_EQ(Saved().dateTime, DateFromNow(0));
      EXPECT_GT(mapSaves, savesBefore);
    } else {
      EXPECT_FALSE(Saved().hasSoldier);
      EXPECT_GT(mapSaves, savesBefore);
    }
    DropLaboratory();
    // Leaves no research on record for the next case or for teardown.
    map->SetLaboratoryContent({});
  }
}

}  // namespace
