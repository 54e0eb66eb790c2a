/*
 * Checks the village hubs, objects whose event fields let one part of the village call another
 * without knowing it. A listener is added to a field, Invoke passes the arguments to it, and the
 * returned subscription controls how long it stays. The first tests cover order, removal and
 * separation between instances and fields. The last one covers the upgrade hub, which turns a
 * single call with category, type and level into a general event and, for some kinds of building,
 * a second one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"

using Global::Data::BuildingCategory;
using InVillage::InVillageBuildingsUpgradeAction;
using InVillage::MapInputAction;

namespace {

TEST(VillageHubs, FieldsCallListenersInOrderWithTheirArguments) {
  std::vector<engine::Subscription> listeners;
  MapInputAction hub;
  hub.OnSelectNode.Invoke(engine::Vector2Int{1, 2});  // no listener: nothing happens

  std::vector<std::string> calls;
  // The subscription is kept in its own variable so that this listener alone can be ended below.
  // It logs x while the second logs y, which checks both halves of the cell: (3, 4) gives "a50@3"
  // and "b50@4".
  auto first = hub.OnPointerDownEventForBuild.Add(
      [&](int id, engine::Vector2Int c) { calls.push_back("a" + std::to_string(id) + "@" + std::to_string(c.x)); });
  auto second = hub.OnPointerDownEventForBuild.Add(
      [&](int id, engine::Vector2Int c) { calls.push_back("b" + std::to_string(id) + "@" + std::to_string(c.y)); });
  hub.OnPointerDownEventForBuild.Invoke(50, engine::Vector2Int{3, 4});
  // Only the first listener ends here; the second still hears the next call.
  first.Reset();
  hub.OnPointerDownEventForBuild.Invoke(2, engine::Vector2Int{5, 6});
  EXPECT_EQ(calls, (std::vector<std::string>{"a50@3", "b50@4", "b2@6"}));

  float dx = 0, dy = 0;
  listeners.push_back(hub.OnMoveCamera.Add([&](float x, float y) { dx = x, dy = y; }));
  hub.OnMoveCamera.Invoke(0.25f, -0.5f);
  EXPECT_EQ(dx, 0.25f);
  EXPECT_EQ(dy, -0.5f);
}

// Two hubs of one type must share no listeners, or a tap in one scene would act in the other.
TEST(VillageHubs, EachSceneHubIsItsOwnInstance) {
  std::vector<engine::Subscription> listeners;
  MapInputAction village, battle;
  int heard = 0;
  listeners.push_back(village.OnSelectNode.Add([&](engine::Vector2Int) { ++heard; }));
  battle.OnSelectNode.Invoke(engine::Vector2Int{1, 1});
  EXPECT_EQ(heard, 0);
}

TEST(VillageHubs, PanelAndArmyHubsCarryTheirValues) {
  std::vector<engine::Subscription> listeners;
  InVillage::UIButtonActionManager buttons;
  std::vector<InVillage::UIPanelEnum> opened;
  listeners.push_back(buttons.OnPanelOpenButtonClick.Add([&](InVillage::UIPanelEnum p) { opened.push_back(p); }));
  buttons.OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::DeckControlPopup);
  // The close field has no listener here. Its Shop value must not turn up in the list filled by
  // the open field.
  buttons.OnPanelCloseButtonClick.Invoke(InVillage::UIPanelEnum::Shop);
  EXPECT_EQ(opened, (std::vector<InVillage::UIPanelEnum>{InVillage::UIPanelEnum::DeckControlPopup}));
  // The number is fixed as well as the name, so inserting a value before this one fails the test.
  EXPECT_EQ(static_cast<int>(InVillage::UIPanelEnum::DeckControlPopup), 11);

  InVillage::UIArmyActionManager army;
  int removed = -1;
  listeners.push_back(army.OnSoldierRemove.Add([&](const InVillage::UIBarracksSoldierCreateData& item, int count) {
    // Packs both arguments into one number: Giant is 2 and the count is 3, which gives 203.
    removed = static_cast<int>(item.barracksSoldier) * 100 + count;
  }));
  InVillage::UIBarracksSoldierCreateData giant;
  giant.barracksSoldier = Global::Data::BarracksSoldier::Giant;
  army.OnSoldierRemove.Invoke(giant, 3);
  EXPECT_EQ(removed, 203);

  InVillage::UIBuildingButtonActionManager building;
  InVillage::UIBuildingPanelType form = InVillage::UIBuildingPanelType::None;
  listeners.push_back(building.OnOpenBuildingPanel.Add(
      [&](InVillage::Buildings::BuildingSharedData*, InVillage::UIBuildingPanelType t) { form = t; }));
  // The building pointer may be null; the hub passes it on without looking at it.
  building.OnOpenBuildingPanel.Invoke(nullptr, InVillage::UIBuildingPanelType::Process);
  EXPECT_EQ(form, InVillage::UIBuildingPanelType::Process);
}

// The general event comes first with all three values, then the field of the kind if it has one.
// Only the barracks field carries the level along.
TEST(UpgradeActionHub, UpgradeEndAnnouncesToEveryoneThenTheKindsOwnField) {
  std::vector<engine::Subscription> listeners;
  struct Case {
    BuildingCategory category;
    int type;
    std::vector<std::string> expected;
  };
  // Army 1 has no field of its own, so just the general event is expected. Resources 2 has the
  // same type number as the laboratory but another category, which shows that both values decide.
  const std::vector<Case> cases = {
      {BuildingCategory::Hall, 0, {"any:5:0:4", "hall"}},       {BuildingCategory::Army, 2, {"any:3:2:4", "lab"}},
      {BuildingCategory::Army, 0, {"any:3:0:4", "barracks:4"}}, {BuildingCategory::Army, 1, {"any:3:1:4"}},
      {BuildingCategory::Resources, 2, {"any:0:2:4"}},
  };
  for (const Case& c : cases) {
    // Each case gets a new hub and log, so the listeners of earlier cases cannot add entries.
    InVillageBuildingsUpgradeAction hub;
    std::vector<std::string> log;
    listeners.push_back(hub.OnBuildingUpgradeEndAction.Add([&](BuildingCategory cat, int type, int level) {
      log.push_back("any:" + std::to_string(static_cast<int>(cat)) + ":" + std::to_string(type) + ":" +
                    std::to_string(level));
    }));
    listeners.push_back(hub.OnTownHallUpgradeEnd.Add([&] { log.push_back("hall"); }));
    listeners.push_back(hub.OnLaboratoryUpgradeEnd.Add([&] { log.push_back("lab"); }));
    listeners.push_back(
        hub.OnBarracksUpgradeEnd.Add([&](int level) { log.push_back("barracks:" + std::to_string(level)); }));
    // No expected list contains this entry: ending an upgrade must not raise the start event.
    listeners.push_back(hub.OnLaboratoryUpgradeStart.Add([&] { log.push_back("lab start"); }));
    hub.OnBuildingUpgradeEnd(c.category, c.type, 4);
    EXPECT_EQ(log, c.expected) << static_cast<int>(c.category) << "/" << c.type;
  }

  InVillageBuildingsUpgradeAction hub;
  int starts = 0;
  listeners.push_back(hub.OnLaboratoryUpgradeStart.Add([&] { ++starts; }));
  // Type 0 of the army raises no laboratory start, type 2 does, so the count ends at 1.
  hub.OnBuildingUpgradeStart(BuildingCategory::Army, 0);
  hub.OnBuildingUpgradeStart(BuildingCategory::Army, 2);
  EXPECT_EQ(starts, 1);
}

}  // namespace
