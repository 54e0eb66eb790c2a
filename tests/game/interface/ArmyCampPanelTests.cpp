// The army camp panel: finished units listed by kind with their counts, the
// army size, and the army edit that frees the removed units' housing in the
// camps on a save and restores the counts on a cancel.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "tests/game/interface/ArmyCampFixture.h"

namespace {

using InGameUI::UIArmyCampPanelController;
using InGameUI::UIArmyCampSoldier;
using Soldier = Global::Data::BarracksSoldier;

class ArmyCampPanelTest : public ArmyCampFixture {
 protected:
  void SetUp() override {
    ArmyCampFixture::SetUp();
    camp = ArmyCamp(10);
    panel = BuildPanel();
  }

  // Kind → count shown, and each kind listed once.
  std::map<Soldier, int> Listed() const {
    std::map<Soldier, int> out;
    for (UIArmyCampSoldier* entry : panel->ActiveCampSoldiers()) {
      const auto kind = static_cast<Soldier>(entry->ArmyCampSoldierData().havingSoldierId);
      EXPECT_EQ(out.count(kind), 0u) << engine::EnumName(kind) << " listed twice";
      EXPECT_TRUE(entry->gameObject()->activeSelf());
      EXPECT_EQ(entry->countText->text, std::to_string(entry->Count()));
      out[kind] = entry->Count();
    }
    return out;
  }
  UIArmyCampSoldier* Entry(Soldier kind) const {
    for (UIArmyCampSoldier* entry : panel->ActiveCampSoldiers())
      if (entry->ArmyCampSoldierData().havingSoldierId == static_cast<int>(kind)) return entry;
    return nullptr;
  }
  // Through the entry's button, as the player presses it on the open panel.
  void Press(Soldier kind, int times) {
    if (!View().IsOpen()) buttonHub->OnOpenArmyCampPanel.Invoke(camp->SharedData());
    for (int i = 0; i < times; ++i) Entry(kind)->removeButton->onClick.Invoke();
  }
  // Three Barbarians and an Archer, each taking 1.
  void TrainThreeAndOne() {
    for (Soldier kind : {Soldier::Barbarian, Soldier::Archer, Soldier::Barbarian, Soldier::Barbarian})
      ASSERT_TRUE(Finish(kind));
  }
  InGameUI::UIArmyCampVisualController& View() { return panel->VisualController(); }
  std::string ArmySize() const { return panel->capacityText->text; }

  Camp* camp = nullptr;
  UIArmyCampPanelController* panel = nullptr;
};

TEST_F(ArmyCampPanelTest, FinishedUnitsAreListedOncePerKindWithTheirCountsInAnyOrder) {
  struct Case {
    const char* name;
    std::vector<Soldier> order;
    bool withGems;
  };
  const Case cases[] = {
      {"archer last", {Soldier::Barbarian, Soldier::Barbarian, Soldier::Barbarian, Soldier::Archer}, false},
      {"archer first", {Soldier::Archer, Soldier::Barbarian, Soldier::Barbarian, Soldier::Barbarian}, false},
      {"archer between, by gems", {Soldier::Barbarian, Soldier::Archer, Soldier::Barbarian, Soldier::Barbarian}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIArmyCampPanelController* fresh = BuildPanel();
    camp->SetHavingSoldiersAmount(0);
    panel = fresh;
    int finished = 0;
    for (Soldier kind : c.order) {
      ASSERT_TRUE(Finish(kind, 1, c.withGems));
      // The army size follows every unit.
      EXPECT_EQ(ArmySize(), std::to_string(++finished) + "/20");
    }
    EXPECT_EQ(Listed(), (std::map<Soldier, int>{{Soldier::Barbarian, 3}, {Soldier::Archer, 1}}));
    EXPECT_FLOAT_EQ(panel->fillImage->fillAmount(), 4.0f / 20.0f);
  }
}

TEST_F(ArmyCampPanelTest, ASavedEditFreesTheRemovedUnitsAndRefreshesTheArmySizeAtOnce) {
  TrainThreeAndOne();
  View().editArmyButton->onClick.Invoke();
  EXPECT_TRUE(View().IsEditing());
  EXPECT_FALSE(View().editArmyButton->gameObject()->activeSelf());
  for (UIArmyCampSoldier* entry : panel->ActiveCampSoldiers()) EXPECT_TRUE(entry->RemoveButtonShown());

  Press(Soldier::Barbarian, 2);
  EXPECT_EQ(Entry(Soldier::Barbarian)->countText->text, "1");
  // Nothing is freed before the save.
  EXPECT_EQ(campProvider->GetAllSoldierCapacity(), 4);
  const int newsBefore = capacityNews;
  View().saveEditButton->onClick.Invoke();
  EXPECT_EQ(campProvider->GetAllSoldierCapacity(), 2);
  EXPECT_EQ(camp->HavingSoldiersAmount(), 2);
  EXPECT_EQ(Listed(), (std::map<Soldier, int>{{Soldier::Barbarian, 1}, {Soldier::Archer, 1}}));
  EXPECT_EQ(Entry(Soldier::Barbarian)->TotalAmount(), 1);
  // Both army sizes (this panel's and the queue's) hear of the freed room.
  EXPECT_EQ(capacityNews, newsBefore + 1);
  EXPECT_EQ(ArmySize(), "2/20");
  EXPECT_FALSE(View().IsEditing());
  EXPECT_TRUE(View().editArmyButton->gameObject()->activeSelf());
  for (UIArmyCampSoldier* entry : panel->ActiveCampSoldiers()) EXPECT_FALSE(entry->RemoveButtonShown());

  // A later edit that is cancelled shows the committed count again.
  View().editArmyButton->onClick.Invoke();
  Press(Soldier::Barbarian, 1);
  View().cancelEditButton->onClick.Invoke();
  EXPECT_EQ(Listed(), (std::map<Soldier, int>{{Soldier::Barbarian, 1}, {Soldier::Archer, 1}}));
  EXPECT_EQ(campProvider->GetAllSoldierCapacity(), 2);
}

TEST_F(ArmyCampPanelTest, PressesStopAtZeroAndTheSaveDropsTheEntryForReuse) {
  TrainThreeAndOne();
  View().editArmyButton->onClick.Invoke();
  UIArmyCampSoldier* archer = Entry(Soldier::Archer);
  Press(Soldier::Archer, 3);
  EXPECT_EQ(archer->Count(), 0);
  EXPECT_EQ(archer->countText->text, "0");
  View().saveEditButton->onClick.Invoke();
  // One Archer's room, not three.
  EXPECT_EQ(campProvider->GetAllSoldierCapacity(), 3);
  EXPECT_EQ(Listed(), (std::map<Soldier, int>{{Soldier::Barbarian, 3}}));
  EXPECT_FALSE(archer->gameObject()->activeSelf());
  EXPECT_EQ(ArmySize(), "3/20");

  // The next Archer comes back in the pooled entry, counted afresh.
  ASSERT_TRUE(Finish(Soldier::Archer));
  EXPECT_EQ(Entry(Soldier::Archer), archer);
  EXPECT_EQ(Listed(), (std::map<Soldier, int>{{Soldier::Barbarian, 3}, {Soldier::Archer, 1}}));
  EXPECT_FALSE(archer->RemoveButtonShown());
}

TEST_F(ArmyCampPanelTest, ACancelRestoresEveryCountAndFreesNothing) {
  TrainThreeAndOne();
  View().editArmyButton->onClick.Invoke();
  Press(Soldier::Barbarian, 3);
  Press(Soldier::Archer, 1);
  View().cancelEditButton->onClick.Invoke();
  EXPECT_EQ(Listed(), (std::map<Soldier, int>{{Soldier::Barbarian, 3}, {Soldier::Archer, 1}}));
  EXPECT_EQ(campProvider->GetAllSoldierCapacity(), 4);
  EXPECT_EQ(ArmySize(), "4/20");
  EXPECT_FALSE(View().IsEditing());
  for (UIArmyCampSoldier* entry : panel->ActiveCampSoldiers()) EXPECT_FALSE(entry->RemoveButtonShown());
  // A save after the cancel has nothing left to free.
  View().editArmyButton->onClick.Invoke();
  View().saveEditButton->onClick.Invoke();
  EXPECT_EQ(campProvider->GetAllSoldierCapacity(), 4);
}

// Two camps with 3 and 2 free: a Giant (5) fits in neither. It is listed all
// the same, and its room is not in the army size.
TEST_F(ArmyCampPanelTest, AUnitNoSingleCampCouldHouseIsListedOutsideTheArmySize) {
  camp->SetHavingSoldiersAmount(17);
  Camp* second = ArmyCamp(14, 18);
  panel->SetCapacity();
  EXPECT_FALSE(Finish(Soldier::Giant, 5));
  EXPECT_EQ(Listed(), (std::map<Soldier, int>{{Soldier::Giant, 1}}));
  EXPECT_EQ(camp->HavingSoldiersAmount(), 17);
  EXPECT_EQ(second->HavingSoldiersAmount(), 18);
  EXPECT_EQ(ArmySize(), "35/40");
}

// Camps holding 3 and 2 free a Giant's 5 between them: the army size drops
// by the whole Giant.
TEST_F(ArmyCampPanelTest, RemovingAUnitFreesItsWholeRoomAcrossTheCamps) {
  Camp* second = ArmyCamp(14);
  ASSERT_TRUE(Finish(Soldier::Giant, 5));
  camp->SetHavingSoldiersAmount(3);
  second->SetHavingSoldiersAmount(2);
  View().editArmyButton->onClick.Invoke();
  Press(Soldier::Giant, 1);
  View().saveEditButton->onClick.Invoke();
  EXPECT_EQ(campProvider->GetAllSoldierCapacity(), 0);
  EXPECT_EQ(ArmySize(), "0/40");
  EXPECT_TRUE(panel->ActiveCampSoldiers().empty());
}

TEST_F(ArmyCampPanelTest, WithoutACampTheArmySizeIsEmpty) {
  // The camp goes; the provider tells the panel.
  engine::GameObject::DestroyImmediate(camp->gameObject());
  EXPECT_EQ(ArmySize(), "0/0");
  EXPECT_FLOAT_EQ(panel->fillImage->fillAmount(), 0.0f);
  // A unit finished without a camp is still listed.
  EXPECT_FALSE(Finish(Soldier::Barbarian));
  EXPECT_EQ(Listed(), (std::map<Soldier, int>{{Soldier::Barbarian, 1}}));
  EXPECT_FLOAT_EQ(panel->fillImage->fillAmount(), 0.0f);
}

TEST_F(ArmyCampPanelTest, TheCampsActionBarEntryOpensThePanelAndAnotherPanelHidesIt) {
  std::vector<InVillage::UIPanelEnum> opens;
  listeners.push_back(
      panelHub->OnPanelOpenButtonClick.Add([&](InVillage::UIPanelEnum type) { opens.push_back(type); }));
  buttonHub->OnOpenArmyCampPanel.Invoke(camp->SharedData());
  EXPECT_TRUE(View().IsOpen());
  EXPECT_EQ(opens, std::vector<InVillage::UIPanelEnum>{InVillage::UIPanelEnum::ArmyCamp});
  panelHub->OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::Shop);
  EXPECT_FALSE(View().IsOpen());

  buttonHub->OnOpenArmyCampPanel.Invoke(camp->SharedData());
  panelCloses.clear();
  panel->ClosePanel();
  EXPECT_FALSE(View().IsOpen());
  // The close frees the map, as every panel's close does.
  EXPECT_EQ(panelCloses, std::vector<InVillage::UIPanelEnum>{InVillage::UIPanelEnum::BuildingInfo});
}

// The panel's hub listeners go with it: news after it is gone reach nothing.
TEST_F(ArmyCampPanelTest, APanelThatIsGoneHearsNothing) {
  TrainThreeAndOne();
  engine::GameObject::DestroyImmediate(panel->gameObject());
  panel = nullptr;
  armyHub->OnUpdateArmyCampCapacity.Invoke();
  armyHub->OnEditArmyButtonClickAction.Invoke();
  armyHub->OnSaveEditButtonButtonClickAction.Invoke();
  armyHub->OnCancelEditButtonClickAction.Invoke();
  armyHub->OnSoldierCreateDone.Invoke(Unit(Soldier::Giant, 5));
  buttonHub->OnOpenArmyCampPanel.Invoke(camp->SharedData());
  panelHub->OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::Shop);
  EXPECT_EQ(campProvider->GetAllSoldierCapacity(), 4);
}

}  // namespace
