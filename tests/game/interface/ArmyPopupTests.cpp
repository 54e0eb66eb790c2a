// The badges over the army buildings: "Full" over the camps and the barracks
// while the queued units take all the camps' free room, "Train" over the
// barracks otherwise, "Research"/"Researching" over the laboratory. They
// refresh on their news only, never during a construction, and once when a
// built building is loaded.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "game/interface/UIArmyPopupManager.h"
#include "game/interface/UIBarracksPanelSoldierCreator.h"
#include "game/interface/UILaboratoryManager.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/village/hubs/UILaboratorySoldierCreateData.h"
#include "tests/game/interface/ArmyCampFixture.h"

namespace {

using Global::Data::BuildingCategory;
using InGameUI::UIArmyPopupManager;
using InGameUI::UILaboratoryManager;

// What the training queue answers, from the housing queued in the test
// against the camps' free room (at least all of it: full; true without a camp).
struct Queue {
  int housing = 0;
  InVillage::VillageArmyCampProvider* camps = nullptr;
  bool Full() const { return housing >= camps->GetEmptyCapacity(); }
};
Queue* gQueue = nullptr;
bool gResearching = false;

class QueuePopup : public UIArmyPopupManager {
 protected:
  bool CampsAreFull() const override { return gQueue->Full(); }
};
class ResearchPopup : public UILaboratoryManager {
 protected:
  bool IsResearching() const override { return gResearching; }
};

bool Shown(engine::GameObject* popup) { return popup && popup->activeInHierarchy(); }

class ArmyPopupTest : public ArmyCampFixture {
 protected:
  void SetUp() override {
    ArmyCampFixture::SetUp();
    queue.camps = campProvider;
    gQueue = &queue;
    gResearching = false;
    container->Bind<InGameUI::UIBarracksPanelSoldierCreator>()
        .FromInstance(engine::GameObject::Create("creator")->AddComponent<InGameUI::UIBarracksPanelSoldierCreator>())
        .AsSingle();
    auto& rows = tables.armyBuildingStaticData.armyStaticData;
    for (auto& kind : rows) kind.armyBuildingLevelData.at(0).commonContent.buildTime = {0, 0, 0, 60};
  }
  void TearDown() override {
    ArmyCampFixture::TearDown();
    gQueue = nullptr;
  }

  // The badges of a camp or the barracks, made as the templates make them.
  template <class Part = QueuePopup>
  static void AddPopups(engine::GameObject* g, bool isBarrack) {
    auto* part = g->AddComponent<Part>();
    part->isBarrack = isBarrack;
    UIArmyPopupManager::AddBadges(part);
  }
  UIArmyPopupManager* CampWithPopup(int x, int housed, bool underConstruction = false) {
    Camp* c = ArmyCamp(x, housed, underConstruction, [](engine::GameObject* g) { AddPopups(g, false); });
    return c->GetComponent<UIArmyPopupManager>();
  }
  template <class Part = QueuePopup>
  UIArmyPopupManager* Barracks(bool underConstruction = false) {
    auto record = Record(kBarracks, 1, 30, 10);
    if (underConstruction) record->commonContent.buildDate = DateFromNow(0);
    return Load(record, [](engine::GameObject* g) { AddPopups<Part>(g, true); })
        ->template GetComponent<UIArmyPopupManager>();
  }
  template <class Part = ResearchPopup>
  UILaboratoryManager* Laboratory(bool underConstruction = false) {
    auto record = Record(kLaboratory, 1, 40, 10);
    if (underConstruction) record->commonContent.buildDate = DateFromNow(0);
    return Load(record, [](engine::GameObject* g) { UILaboratoryManager::AddBadges(g->AddComponent<Part>()); })
        ->template GetComponent<UILaboratoryManager>();
  }
  // [camp full, barracks full, barracks train]
  std::vector<bool> Badges(UIArmyPopupManager* campPopup, UIArmyPopupManager* barracks) const {
    return {Shown(campPopup->popupFull), Shown(barracks->popupFull), Shown(barracks->popupResearch)};
  }
  static void EndConstruction(UIArmyPopupManager* part) {
    part->SharedData()->DynamicData->commonContent.buildDate.clear();
    part->SharedData()->EventData.OnCompleteBuildProcess.Invoke();
  }

  Queue queue;
};

const std::vector<bool> kFull{true, true, false};
const std::vector<bool> kRoom{false, false, true};

// One camp of 20 holding 15, with 5 queued: full over the camp and the barracks.
TEST_F(ArmyPopupTest, EveryArmyNewsRefreshesTheBadgesAndARemovalAloneDoesNot) {
  UIArmyPopupManager* campPopup = CampWithPopup(10, 15);
  UIArmyPopupManager* barracks = Barracks();
  const auto unit = Unit(Global::Data::BarracksSoldier::Barbarian);
  struct Trigger {
    const char* name;
    std::function<void()> raise;
  };
  const Trigger triggers[] = {
      {"camp capacity", [&] { armyHub->OnUpdateArmyCampCapacity.Invoke(); }},
      {"army edit saved", [&] { armyHub->OnSaveEditButtonButtonClickAction.Invoke(); }},
      {"training ended", [&] { armyHub->OnCreateSoldierEnd.Invoke(); }},
      {"gem finish", [&] { armyHub->OnSoldierCreateDoneWithGem.Invoke(); }},
      {"unit done", [&] { armyHub->OnSoldierCreateDone.Invoke(unit); }},
      {"unit started", [&] { armyHub->OnStartCreateSoldier.Invoke(unit); }},
      {"camp built", [&] { upgradeHub->OnBuildingBuildEndAction.Invoke(BuildingCategory::Army, 1); }},
      {"camp upgraded", [&] { upgradeHub->OnBuildingUpgradeEndAction.Invoke(BuildingCategory::Army, 1, 2); }},
  };
  queue.housing = 5;
  for (const Trigger& t : triggers) {
    SCOPED_TRACE(t.name);
    queue.housing = 5;
    t.raise();
    EXPECT_EQ(Badges(campPopup, barracks), kFull);
    // A queued unit of 1 taken off: no news of its own ...
    queue.housing = 4;
    EXPECT_EQ(Badges(campPopup, barracks), kFull);
    // ... until the next one.
    t.raise();
    EXPECT_EQ(Badges(campPopup, barracks), kRoom);
  }
}

TEST_F(ArmyPopupTest, OnlyTheArmyCampsBuildAndUpgradeEndsRefresh) {
  UIArmyPopupManager* campPopup = CampWithPopup(10, 15);
  UIArmyPopupManager* barracks = Barracks();
  queue.housing = 0;
  armyHub->OnUpdateArmyCampCapacity.Invoke();
  ASSERT_EQ(Badges(campPopup, barracks), kRoom);
  queue.housing = 5;
  upgradeHub->OnBuildingBuildEndAction.Invoke(BuildingCategory::Army, 0);
  upgradeHub->OnBuildingBuildEndAction.Invoke(BuildingCategory::Resources, 1);
  upgradeHub->OnBuildingUpgradeEndAction.Invoke(BuildingCategory::Army, 2, 2);
  upgradeHub->OnBuildingUpgradeEndAction.Invoke(BuildingCategory::Defence, 1, 2);
  EXPECT_EQ(Badges(campPopup, barracks), kRoom);
}

// The badges show the state as the village loads, before any news.
TEST_F(ArmyPopupTest, BuiltBuildingsShowTheirStateRightAtLoad) {
  // The camps load empty: 20 queued fill the one camp of 20.
  queue.housing = 20;
  UIArmyPopupManager* campPopup = CampWithPopup(10, 0);
  EXPECT_TRUE(Shown(campPopup->popupFull));
  // Loaded after the camp filled up: full at once.
  UIArmyPopupManager* barracks = Barracks();
  EXPECT_EQ(Badges(campPopup, barracks), kFull);

  // A research that goes on after a restart shows at once; a free laboratory too.
  gResearching = true;
  UILaboratoryManager* lab = Laboratory();
  EXPECT_TRUE(Shown(lab->researchingPanel));
  EXPECT_FALSE(Shown(lab->researchPanel));
  gResearching = false;
  UILaboratoryManager* idle = Laboratory();
  EXPECT_FALSE(Shown(idle->researchingPanel));
  EXPECT_TRUE(Shown(idle->researchPanel));
}

TEST_F(ArmyPopupTest, DuringTheConstructionNothingChangesUntilItEnds) {
  queue.housing = 20;
  UIArmyPopupManager* campPopup = CampWithPopup(10, 0, /*underConstruction=*/true);
  UIArmyPopupManager* barracks = Barracks(/*underConstruction=*/true);
  ASSERT_TRUE(campPopup->SharedData()->IsInBuildProcess());
  armyHub->OnUpdateArmyCampCapacity.Invoke();
  armyHub->OnStartCreateSoldier.Invoke(Unit(Global::Data::BarracksSoldier::Barbarian));
  upgradeHub->OnBuildingBuildEndAction.Invoke(BuildingCategory::Army, 1);
  EXPECT_EQ(Badges(campPopup, barracks), (std::vector<bool>{false, false, false}));

  EndConstruction(campPopup);
  EXPECT_TRUE(Shown(campPopup->popupFull));
  EXPECT_FALSE(Shown(barracks->popupFull));
  EndConstruction(barracks);
  EXPECT_EQ(Badges(campPopup, barracks), kFull);
}

// A bought camp shows nothing while placed and built; its construction end shows its state.
TEST_F(ArmyPopupTest, APlacedCampWaitsForItsConstruction) {
  queue.housing = 3;
  VillageBuilding* bought = Buy(kArmyCamp, {20, 20}, [](engine::GameObject* g) {
    g->AddComponent<Camp>();
    AddPopups(g, false);
  });
  auto* part = bought->GetComponent<UIArmyPopupManager>();
  EXPECT_FALSE(Shown(part->popupFull));
  bought->SharedData()->DynamicData->commonContent.buildDate = DateFromNow(0);
  // The placement accepted: the camp registers (news the popup ignores while it is built).
  bought->OnCompleteBuild();
  armyHub->OnUpdateArmyCampCapacity.Invoke();
  EXPECT_FALSE(Shown(part->popupFull));
  EndConstruction(part);
  // Its own 20 free against 3 queued.
  EXPECT_FALSE(Shown(part->popupFull));
  queue.housing = 20;
  armyHub->OnStartCreateSoldier.Invoke(Unit(Global::Data::BarracksSoldier::Barbarian));
  EXPECT_TRUE(Shown(part->popupFull));
}

TEST_F(ArmyPopupTest, AResearchStartShowsResearchingAndItsEndResearch) {
  UILaboratoryManager* lab = Laboratory();
  ASSERT_TRUE(Shown(lab->researchPanel));
  InVillage::UILaboratorySoldierCreateData item;
  item.barackSoldier = Global::Data::BarracksSoldier::Archer;
  gResearching = true;
  armyHub->OnLaboratorySoldierButtonClick.Invoke(item);
  EXPECT_TRUE(Shown(lab->researchingPanel));
  EXPECT_FALSE(Shown(lab->researchPanel));
  gResearching = false;
  armyHub->OnLaboratoryResearchDone.Invoke(Global::Data::BarracksSoldier::Archer);
  EXPECT_FALSE(Shown(lab->researchingPanel));
  EXPECT_TRUE(Shown(lab->researchPanel));

  // Under construction it waits for the end, then shows its state.
  gResearching = true;
  UILaboratoryManager* building = Laboratory(/*underConstruction=*/true);
  EXPECT_FALSE(Shown(building->researchPanel) || Shown(building->researchingPanel));
  building->SharedData()->DynamicData->commonContent.buildDate.clear();
  building->SharedData()->EventData.OnCompleteBuildProcess.Invoke();
  EXPECT_TRUE(Shown(building->researchingPanel));
}

// The real collaborators: with no camp the queue counts as full; with no
// research running the laboratory is free.
TEST_F(ArmyPopupTest, TheTemplatesPartsAskTheQueueAndTheLaboratoryPanel) {
  UIArmyPopupManager* barracks = Barracks<UIArmyPopupManager>();
  EXPECT_TRUE(Shown(barracks->popupFull));
  EXPECT_FALSE(Shown(barracks->popupResearch));
  UILaboratoryManager* lab = Laboratory<UILaboratoryManager>();
  EXPECT_TRUE(Shown(lab->researchPanel));
  EXPECT_FALSE(Shown(lab->researchingPanel));
}

// A disabled or destroyed part hears nothing more.
TEST_F(ArmyPopupTest, APartThatIsOffOrGoneHearsNothing) {
  UIArmyPopupManager* campPopup = CampWithPopup(10, 0);
  UIArmyPopupManager* barracks = Barracks();
  UILaboratoryManager* lab = Laboratory();
  ASSERT_FALSE(Shown(campPopup->popupFull));
  campPopup->setEnabled(false);
  engine::GameObject::DestroyImmediate(barracks->gameObject());
  engine::GameObject::DestroyImmediate(lab->gameObject());
  queue.housing = 40;
  gResearching = true;
  armyHub->OnUpdateArmyCampCapacity.Invoke();
  armyHub->OnStartCreateSoldier.Invoke(Unit(Global::Data::BarracksSoldier::Barbarian));
  upgradeHub->OnBuildingBuildEndAction.Invoke(BuildingCategory::Army, 1);
  armyHub->OnLaboratoryResearchDone.Invoke(Global::Data::BarracksSoldier::Archer);
  EXPECT_FALSE(Shown(campPopup->popupFull));
}

}  // namespace
