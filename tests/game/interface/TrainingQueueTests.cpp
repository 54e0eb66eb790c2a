// The barracks training queue through its buttons and its queue panel: what
// is queued, saved and counted down, the refusals and their messages, the
// locks by barracks level, holding a button, the rows and their times,
// removals, the training end and the gem finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/timers/GemPrice.h"
#include "game/core/timers/TimerCounter.h"
#include "tests/game/interface/TrainingFixture.h"

namespace {

using BarracksSoldier = Global::Data::BarracksSoldier;
// The tests below write these kinds by their saved ids: a Barbarian is 0 and an Archer is 1 in the
// Saved() and Mirror() lists.
constexpr BarracksSoldier B = BarracksSoldier::Barbarian;
constexpr BarracksSoldier A = BarracksSoldier::Archer;

// A unit in training is held in three places that must stay in step: the creator's records, its
// list of ids and the ids saved in the map. The panel's rows are a fourth view, grouped by runs of
// the same kind. Entries() starts with the head of the queue, while Rows() reads the screen from
// the left, where the newest row stands, so the two run in opposite directions.
class TrainingQueueTest : public TrainingFixture {};

TEST_F(TrainingQueueTest, EachPressQueuesItsOwnUnitMirroredAndSavedWithOneCountDown) {
  Village(2);
  // The village's own set-up may already have saved the map, so only the growth from here on
  // counts.
  const int savesBefore = mapSaves;
  Press({B, B, A});
  EXPECT_EQ(Mirror(), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(Saved(), (std::vector<int>{0, 0, 1}));
  EXPECT_GT(mapSaves, savesBefore);
  ASSERT_EQ(creator->CreateData().size(), 3u);
  // Three records: only the head trains, and it alone is counted down.
  EXPECT_TRUE(creator->CreateData()[0].inProduction);
  EXPECT_FALSE(creator->CreateData()[1].inProduction);
  // Both records are Barbarians, so the kind can't tell them apart; the queue id does.
  EXPECT_NE(creator->CreateData()[0].queueId, creator->CreateData()[1].queueId);
  EXPECT_TRUE(CountingDown());
  EXPECT_NE(map->ArmyContent().barackArmyDateTime, "");

  // The head ends after its 20 s; the second Barbarian starts at its full time.
  Seconds(20);
  EXPECT_EQ(done, (std::vector<BarracksSoldier>{B}));
  EXPECT_EQ(Saved(), (std::vector<int>{0, 1}));
  EXPECT_EQ(campProvider->GetAllSoldierCapacity(), 1);
  // The second Barbarian did not count down while it waited: it has its full 20 s when the first
  // one ends.
  EXPECT_EQ(HeadLeft(), 20);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Archerx1", "Barbarianx1"}));
}

// Room is what the camps have free minus what the queue will need. Here the two camps hold 40 and
// house 30, so 10 are left. Eight Barbarians at 1 each leave 2, which is too little for a Giant at
// 5, and two more Barbarians bring the total to exactly 40.
TEST_F(TrainingQueueTest, AUnitBeyondTheRoomLeftAfterTheQueueIsRefused) {
  AddCamp(10);
  auto* camp = AddCamp(14);
  AddBarracks(3);
  app.Step();
  camp->GetEmptyCapacity();
  camp->SetHavingSoldiersAmount(20);
  campProvider->Camps().front()->GetEmptyCapacity();
  campProvider->Camps().front()->SetHavingSoldiersAmount(10);  // room 10 left
  for (int i = 0; i < 8; ++i) Press(B);
  // The camps alone would take a Giant; the queued units leave 2.
  Press(BarracksSoldier::Giant);
  EXPECT_EQ(notice->text, "Capacity full!");
  EXPECT_EQ(Saved().size(), 8u);
  // The refusal is about the Giant's size, not a full queue: 38 of 40 are taken, and smaller units
  // still fit.
  EXPECT_FALSE(creator->CapacityIsFull());
  Press({B, B});
  EXPECT_TRUE(creator->CapacityIsFull());
  EXPECT_EQ(queue->capacityText->text, "40/40");
}

TEST_F(TrainingQueueTest, ButtonsLockByBarracksLevelAndAnUpgradeEndUnlocksUpToItsLevel) {
  Village(1);
  EXPECT_EQ(UnitButton(B)->nameText->text, "Barbarian");
  EXPECT_EQ(UnitButton(B)->levelText->text, "1");
  EXPECT_EQ(UnitButton(BarracksSoldier::Giant)->capacityText->text, "5");
  InGameUI::UIBarackSoldier* archer = UnitButton(A);
  EXPECT_TRUE(archer->images.front()->IsGrayScale());
  EXPECT_FALSE(archer->openedObject->activeSelf());
  Press(A);
  EXPECT_EQ(notice->text, "Barrack Level 2 required.");
  EXPECT_TRUE(Saved().empty());

  // The event carries the new level, and the buttons follow it alone: the barracks record in the
  // map is still at level 1.
  upgradeHub->OnBarracksUpgradeEnd.Invoke(2);
  for (BarracksSoldier kind : InGameUI::UIBarracksPanelManager::TrainableSoldiers()) {
    const bool open = kind == B || kind == A;
    EXPECT_EQ(UnitButton(kind)->CanCreateSoldier(), open) << engine::EnumName(kind);
    EXPECT_EQ(UnitButton(kind)->openedObject->activeSelf(), open) << engine::EnumName(kind);
    EXPECT_EQ(UnitButton(kind)->images.front()->IsGrayScale(), !open) << engine::EnumName(kind);
  }
  // The same press that was refused above now queues the Archer, so the lock is checked at the
  // press and not fixed when the button was built.
  Press(A);
  EXPECT_EQ(Saved(), (std::vector<int>{1}));

  // The "i" asks for the kind's information.
  std::vector<BarracksSoldier> asked;
  listeners.push_back(armyHub->OnSoldierInfoClickAction.Add(
      [&](BarracksSoldier kind, InVillage::UISoldierInfoPanelType) { asked.push_back(kind); }));
  UnitButton(BarracksSoldier::Wizard)->infoButton->onClick.Invoke();
  EXPECT_EQ(asked, (std::vector<BarracksSoldier>{BarracksSoldier::Wizard}));
}

// Seven frames of 0.05 s make a hold of 0.35 s, which queues three units, and the click on release
// adds the fourth. If the second pointer down started another repeat beside the first, more than
// four would be queued.
TEST_F(TrainingQueueTest, AHoldQueuesOnePerIntervalAndOneOnReleaseAlsoAfterASecondRegistration) {
  Village(1);
  for (int registration = 1; registration <= 2; ++registration) {
    SCOPED_TRACE(registration);
    // Empties what the previous pass queued, so that both passes count from zero.
    queue->OnTrainingEndButtonClickHandler();
    // Looked up anew in each pass, because the registration at the end of the loop rebuilds the
    // buttons and an older pointer would no longer be the one on the panel.
    InGameUI::UIBarackSoldier* button = UnitButton(B);
    engine::ui::PointerEventData pointer;
    button->OnPointerDown(pointer);
    button->OnPointerDown(pointer);  // a second down replaces the repeat
    for (int i = 0; i < 7; ++i) app.Step(0.05f);
    button->OnPointerUp(pointer);
    button->soldierButton->onClick.Invoke();
    EXPECT_EQ(Saved().size(), 4u);
    EXPECT_FALSE(button->IsRepeating());
    AddBarracks(1, 40 + registration * 6);  // registers again: the buttons are rebuilt
  }
}

TEST_F(TrainingQueueTest, RowsRunByKindNewestFirstAndTheTotalCountsTheHeadsTimeLeft) {
  // Must come before the presses, as a record copies its time from the table when it is made.
  SetTrainingTime(A, 25);
  Village(2);
  Press({B, B, A, B});
  // Only neighbours of the same kind share a row: the first two Barbarians do, while the last one,
  // behind the Archer, gets a row of its own.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Barbarianx1", "Archerx1", "Barbarianx2"}));
  Seconds(13);
  EXPECT_EQ(HeadLeft(), 7);
  EXPECT_EQ(queue->Entries().front()->timerText->text, "00:07");
  // The head counts with the 7 s it has left of 20, the waiting units with their full times: 7 +
  // 20 + 25 + 20 = 72 s, shown as 01:12.
  EXPECT_EQ(queue->TotalTime(), 7 + 20 + 25 + 20);
  EXPECT_EQ(queue->totalCreateTimeText->text, "01:12");
  EXPECT_EQ(queue->trainingEndWithGemText->text, "Finish now: 2 gems");
  EXPECT_TRUE(queue->totalCreateTimeParent->activeSelf());

  // Hours appear only from 3600 s on: 3599 is still 59:59, while 3725 is 1 h, 2 min and 5 s. A
  // negative time reads as zero.
  const struct {
    int seconds;
    const char* text;
  } times[] = {{0, "00:00"},       {59, "00:59"},      {72, "01:12"}, {3599, "59:59"},
               {3600, "01:00:00"}, {3725, "01:02:05"}, {-4, "00:00"}};
  for (const auto& t : times) EXPECT_EQ(InGameUI::QueueTimeText(t.seconds), t.text) << t.seconds;
}

TEST_F(TrainingQueueTest, RemovingTheHeadStartsTheNextAtItsFullTime) {
  Village(2);
  Press({B, A, B});
  Seconds(5);
  ASSERT_EQ(HeadLeft(), 15);
  // The head's row is the last shown; its remove takes the unit in training.
  queue->Entries().front()->removeButton->onClick.Invoke();
  EXPECT_EQ(Saved(), (std::vector<int>{1, 0}));
  EXPECT_EQ(Mirror(), (std::vector<int>{1, 0}));
  EXPECT_TRUE(CountingDown());
  EXPECT_TRUE(creator->CreateData().front().inProduction);
  // The 15 s left on the removed Barbarian are dropped, and the Archer starts at its own authored
  // 24 s.
  EXPECT_EQ(HeadLeft(), 24);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Barbarianx1", "Archerx1"}));
  Seconds(24);
  // The removed Barbarian is not announced: only a unit that trains to its end reaches this list.
  EXPECT_EQ(done, (std::vector<BarracksSoldier>{A}));
}

// A removal behind the head must not restart the count-down: the 12 s left of 20 after 8 s are the
// same before and after, and the Barbarian ends exactly when they run out.
TEST_F(TrainingQueueTest, RemovingTheLastRowsUnitKeepsTheHeadAndItsTime) {
  Village(2);
  Press({B, A, B});
  Seconds(8);
  ASSERT_EQ(HeadLeft(), 12);
  // Newest first: the leftmost row is the last Barbarian.
  InGameUI::UIBarackCreateSoldier* last = queue->Entries().back();
  last->removeButton->onClick.Invoke();
  EXPECT_EQ(Saved(), (std::vector<int>{0, 1}));
  EXPECT_EQ(HeadLeft(), 12);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Archerx1", "Barbarianx1"}));
  Seconds(12);
  EXPECT_EQ(done, (std::vector<BarracksSoldier>{B}));
  EXPECT_EQ(Saved(), (std::vector<int>{1}));

  // A row of two gives up its later unit; the one in training goes on.
  queue->OnTrainingEndButtonClickHandler();
  Press({B, B});
  Seconds(3);
  // The row holds both the head and a waiting unit. Its remove takes the waiting one, so the
  // count-down stays at 20 - 3 = 17 s.
  queue->Entries().front()->removeButton->onClick.Invoke();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Barbarianx1"}));
  EXPECT_EQ(HeadLeft(), 17);
  EXPECT_TRUE(creator->CreateData().front().inProduction);
}

TEST_F(TrainingQueueTest, TheTrainingEndEmptiesEverythingAndKeepsTheDate) {
  Village(1);
  Press({B, B, B});
  Seconds(2);
  const std::string date = map->ArmyContent().barackArmyDateTime;
  Seconds(2);
  queue->trainingEndButton->onClick.Invoke();
  EXPECT_EQ(endNews, 1);
  EXPECT_TRUE(creator->CreateData().empty());
  EXPECT_TRUE(Mirror().empty());
  EXPECT_TRUE(Saved().empty());
  EXPECT_FALSE(CountingDown());
  EXPECT_EQ(map->ArmyContent().barackArmyDateTime, date);
  EXPECT_TRUE(queue->Entries().empty());
  EXPECT_FALSE(queue->totalCreateTimeParent->activeSelf());
  EXPECT_FALSE(queue->trainingEndWithGemButton->gameObject()->activeSelf());
  // Longer than the 20 s of a Barbarian, so a count-down that had survived the end would announce
  // a unit here.
  Seconds(30);
  EXPECT_TRUE(done.empty());
}

TEST_F(TrainingQueueTest, AGemFinishIsPaidOnceAndHandsTheUnitsOverOnePerFrame) {
  Village(1);
  Camp* camp = campProvider->Camps().front();
  // The second pass buys with 1 s left on the head, so the next one-second frame would also end it
  // in the normal way. It must still be handed over just once, by the gem finish.
  for (int headDue : {0, 1}) {
    SCOPED_TRACE(headDue ? "the head due in the frame of the purchase" : "the head far from done");
    // The previous pass left three units in the camp, which would shift the numbers expected
    // below.
    camp->SetHavingSoldiersAmount(0);
    gemDone.clear();
    gemEndNews = 0;
    Press({B, B, B});
    Seconds(headDue ? 19 : 4);
    const int gemsBefore = gems->GetGem();
    // The price is taken before the click, since the click empties the queue and its total time
    // with it. The total is 16 + 20 + 20 = 56 s in the first pass and 1 + 20 + 20 = 41 s in the
    // second.
    const int price = Core::GemPriceForSeconds(queue->TotalTime());
    queue->trainingEndWithGemButton->onClick.Invoke();
    EXPECT_EQ(gems->GetGem(), gemsBefore - price);
    EXPECT_TRUE(Saved().empty());
    EXPECT_TRUE(queue->Entries().empty());
    EXPECT_FALSE(queue->trainingEndWithGemButton->gameObject()->activeSelf());
    // Presses, the end and the button again change nothing meanwhile.
    Press(B);
    queue->OnTrainingEndWithGemButtonClickHandler();
    armyHub->OnSoldierCreateDoneWithGemButtonClick.Invoke();
    armyHub->OnCreateSoldierEnd.Invoke();
    EXPECT_EQ(gems->GetGem(), gemsBefore - price);
    EXPECT_EQ(gemDone.size(), 1u);
    std::vector<int> housed{camp->HavingSoldiersAmount()};
    for (int frame = 0; frame < 4; ++frame) {
      app.Step(1.0f);
      housed.push_back(camp->HavingSoldiersAmount());
    }
    // The first unit is housed within the click itself, the other two in the next two frames; the
    // last two frames show that nothing more follows.
    EXPECT_EQ(housed, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_EQ(gemDone, (std::vector<BarracksSoldier>{B, B, B}));
    EXPECT_EQ(gemEndNews, 1);
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(creator->CreateData().empty());
    EXPECT_TRUE(Saved().empty());
    EXPECT_FALSE(CountingDown());
  }

  // With nothing queued the button costs nothing.
  const int gemsBefore = gems->GetGem();
  queue->OnTrainingEndWithGemButtonClickHandler();
  EXPECT_EQ(gems->GetGem(), gemsBefore);
  EXPECT_EQ(gemEndNews, 1);
}

TEST_F(TrainingQueueTest, TooFewGemsFinishNothing) {
  Village(1);
  Press(B);
  // Spends the whole balance, so any price is too high. The refused purchase leaves the unit
  // queued and its count-down running.
  ASSERT_TRUE(gems->TrySpendGem(gems->GetGem()));
  queue->trainingEndWithGemButton->onClick.Invoke();
  EXPECT_EQ(notice->text, "You have not enough gem");
  EXPECT_EQ(Saved(), (std::vector<int>{0}));
  EXPECT_TRUE(CountingDown());
  EXPECT_TRUE(gemDone.empty());
}

TEST_F(TrainingQueueTest, TheSavedQueueIsRebuiltWithItsHeadAtFullTimeAndUnknownKindsDropped) {
  // Has to be set before the village is built, as the saved ids are read in the frame that
  // Village() steps. 9 and -1 name no trainable unit and are dropped, and the shortened list is
  // saved back.
  map->ArmyContent().soldiersContent = {{0}, {9}, {1}, {-1}, {0}};
  map->ArmyContent().barackArmyDateTime = "01/02/2020 03:04:05";
  Village(2);
  EXPECT_EQ(Saved(), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Barbarianx1", "Archerx1", "Barbarianx1"}));
  // Time passed since the saved date is not taken off: the head starts over at 20 s, and a new
  // date replaces the old one.
  EXPECT_EQ(HeadLeft(), 20);
  EXPECT_TRUE(CountingDown());
  EXPECT_NE(map->ArmyContent().barackArmyDateTime, "01/02/2020 03:04:05");
  EXPECT_EQ(queue->capacityText->text, "3/20");
}

// Queueing looks at the sum of free room, housing at one camp at a time. The 3 and 2 free places
// add up to a Giant's 5, so it is queued and trained, but neither camp can take it alone. It is
// announced, leaves the queue and changes no camp.
TEST_F(TrainingQueueTest, AUnitNoSingleCampHasRoomForIsAnnouncedButNotBooked) {
  Camp* first = AddCamp(10);
  Camp* second = AddCamp(14);
  AddBarracks(3);
  app.Step();
  first->GetEmptyCapacity();
  second->GetEmptyCapacity();
  first->SetHavingSoldiersAmount(17);   // 3 free
  second->SetHavingSoldiersAmount(18);  // 2 free
  Press(BarracksSoldier::Giant);
  Seconds(120);
  EXPECT_EQ(done, (std::vector<BarracksSoldier>{BarracksSoldier::Giant}));
  EXPECT_EQ(first->HavingSoldiersAmount(), 17);
  EXPECT_EQ(second->HavingSoldiersAmount(), 18);
  EXPECT_TRUE(Saved().empty());

  // Freeing a Giant from camps holding 3 and 2 empties both, never below 0.
  first->SetHavingSoldiersAmount(3);
  second->SetHavingSoldiersAmount(2);
  // The 5 places are taken across both camps, 3 from one and 2 from the other.
  campProvider->RemoveSoldierInCamp(5);
  EXPECT_EQ(first->HavingSoldiersAmount(), 0);
  EXPECT_EQ(second->HavingSoldiersAmount(), 0);
  EXPECT_EQ(campProvider->GetEmptyCapacity(), 40);
}

// The button that opens the panel stays hidden until a barracks is registered. The panel listens
// to the same open event it raises, so it must stay open on its own value and close on another,
// such as the shop's.
TEST_F(TrainingQueueTest, ThePanelOpensAsTheBarracksPanelAndClosesOnAnotherOne) {
  EXPECT_FALSE(barracksPanel->trainTroopsButton->activeSelf());
  Village(1);
  EXPECT_TRUE(barracksPanel->trainTroopsButton->activeSelf());
  std::vector<InVillage::UIPanelEnum> opened;
  listeners.push_back(panelHub->OnPanelOpenButtonClick.Add([&](InVillage::UIPanelEnum p) { opened.push_back(p); }));
  barracksPanel->trainTroopsButton->GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_TRUE(barracksPanel->IsOpen());
  EXPECT_EQ(opened, (std::vector<InVillage::UIPanelEnum>{InVillage::UIPanelEnum::Barracks}));
  panelHub->OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::Shop);
  EXPECT_FALSE(barracksPanel->IsOpen());
  // The panel opens without a building being passed.
  buttonHub->OnOpenBarracksPanel.Invoke(nullptr);
  EXPECT_TRUE(barracksPanel->IsOpen());
  barracksPanel->ClosePanel();
  EXPECT_FALSE(barracksPanel->IsOpen());
  // The close is announced as BuildingInfo, not as Barracks, so a listener waiting for the
  // barracks value would miss it.
  EXPECT_EQ(panelCloses.back(), InVillage::UIPanelEnum::BuildingInfo);
}

}  // namespace
