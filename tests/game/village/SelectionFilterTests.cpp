// The building selection filter on the running village: which building a
// tapped cell means, the first-tap collect of a collector, selection and
// deselection by taps and holds, moves that end on a blocked footprint, and
// the building in placement with its accept and cancel widget.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/DateTime.h"
#include "game/common/CurrencyType.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/interface/UIBuildButtonsManager.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/village/economy/VillageCollectorBase.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/input/VillageBuildingInputReader.h"
#include "game/village/input/VillageBuildingMovementController.h"
#include "game/village/input/VillageBuildingsInputFilter.h"
#include "game/village/map/GameGrid.h"
#include "tests/game/village/VillageScene.h"

namespace {

using Global::Data::CurrencyType;
using InVillage::VillageBuildingsInputFilter;
using InVillage::Buildings::BuildingSharedData;
using InVillage::Buildings::VillageCollectorBase;

constexpr int kTownHall = 50;
constexpr int kGoldCollector = 2;
constexpr int kGoldStorage = 3;
constexpr int kCannon = 10;

class SelectionFilterTest : public VillageSceneFixture {
 protected:
  void SetUp() override {
    VillageSceneFixture::SetUp();
    StartVillage();
    listeners.push_back(filter().OnSelectBuilding.Add([this](BuildingSharedData* b) { selected.push_back(b); }));
  }
  VillageBuildingsInputFilter& filter() { return In<VillageBuildingsInputFilter>(); }
  InVillage::MapInputAction& hub() { return In<InVillage::MapInputAction>(); }
  InGameUI::UIBuildingDownPanelManager& bar() {
    return *Village()->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true);
  }
  BuildingSharedData* Selected() { return filter().GetBuildingInPoint(); }
  int Gold() {
    return Service<Global::Data::GameDataContainer>()->currencyDataProvider->CurrencyData().GetCurrencyAmount(
        CurrencyType::Gold);
  }
  VillageCollectorBase* Collector(VillageBuilding* b) { return b->GetComponent<VillageCollectorBase>(); }
  // Room for what the collector holds.
  void MakeRoom() { ASSERT_TRUE(In<InVillage::VillageCurrencyManager>().TryPurchase(200, CurrencyType::Gold)); }

  std::vector<BuildingSharedData*> selected;
};

TEST_F(SelectionFilterTest, TheFirstTapOnACollectorHoldingATenthCollectsItAndTheNextTapSelectsIt) {
  // An hour of production since the last collection: 200 of 500.
  const std::string hourAgo = engine::DateTime::Now().AddSeconds(-3600).ToInvariantString();
  RestartVillage([&](engine::Json& map) {
    for (engine::Json* r : Records(map, kGoldCollector)) (*r)["resourcesContent"]["lastCollectDate"] = hourAgo;
  });
  listeners.push_back(filter().OnSelectBuilding.Add([this](BuildingSharedData* b) { selected.push_back(b); }));
  VillageBuilding* mine = Building(kGoldCollector);
  ASSERT_NE(mine, nullptr);
  VillageCollectorBase* collector = Collector(mine);
  ASSERT_GE(collector->CollectedAmount(), collector->Capacity() / 10);
  MakeRoom();
  const int gold = Gold();
  const int held = collector->CollectedAmount();

  Tap(CellOf(mine));
  EXPECT_EQ(collector->CollectedAmount(), 0);
  EXPECT_EQ(Gold(), gold + held);
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_TRUE(selected.empty());
  EXPECT_FALSE(bar().IsOpen());

  Tap(CellOf(mine));
  EXPECT_EQ(Selected(), mine->SharedData());
  EXPECT_EQ(selected, (std::vector<BuildingSharedData*>{mine->SharedData()}));
  EXPECT_TRUE(bar().IsOpen());
}

TEST_F(SelectionFilterTest, AFirstTapOnACollectorHoldingLessThanATenthSelectsAndUsesUpTheCollectTap) {
  VillageBuilding* mine = Building(kGoldCollector);
  ASSERT_LT(Collector(mine)->CollectedAmount(), Collector(mine)->Capacity() / 10);
  Tap(CellOf(mine));
  EXPECT_EQ(Selected(), mine->SharedData());
  EXPECT_EQ(selected.size(), 1u);
  // The collect tap is spent whatever it found: no later tap can collect.
  EXPECT_FALSE(mine->SharedData()->TryCollect());
}

TEST_F(SelectionFilterTest, TappingTheSelectedBuildingDeselectsItAndTappingElsewhereMovesOrDropsTheSelection) {
  VillageBuilding* hall = Building(kTownHall);
  VillageBuilding* storage = Building(kGoldStorage);
  int empties = 0;
  listeners.push_back(hub().OnSelectedEmptyNode.Add([&] { ++empties; }));

  Tap(CellOf(hall));
  EXPECT_EQ(Selected(), hall->SharedData());
  Tap(CellOf(hall));
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(empties, 1);
  EXPECT_FALSE(bar().IsOpen());

  Tap(CellOf(hall));
  Tap(CellOf(storage));
  EXPECT_EQ(Selected(), storage->SharedData());
  EXPECT_TRUE(bar().IsOpen());
  Tap({60, 60});
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_FALSE(bar().IsOpen());
  EXPECT_EQ(selected.size(), 3u);
}

TEST_F(SelectionFilterTest, TheHitTestTakesTheFootprintAndOnlyTheFreeCellsOfTheRingAroundIt) {
  VillageBuilding* storage = Building(kGoldStorage);  // scale 3
  ASSERT_EQ(storage->buildingTypeData->scale, 3);
  auto* reader = storage->GetComponent<InVillage::Buildings::VillageBuildingInputReader>();
  const Cell m = CellOf(storage);
  auto& grid = In<InVillage::Map::GameGrid>();
  const Cell ring{m.x, m.y - 2};
  ASSERT_TRUE(grid.GetMapNode(ring).IsBuildable());
  struct Case {
    Cell cell;
    bool hit;
  };
  for (const Case& c : std::vector<Case>{{{m.x + 1, m.y - 1}, true},
                                         {{m.x - 1, m.y + 1}, true},
                                         {ring, true},
                                         {{m.x, m.y - 3}, false},
                                         {{m.x + 3, m.y + 3}, false}})
    EXPECT_EQ(reader->IsSelectBuilding(c.cell), c.hit) << c.cell.x << "," << c.cell.y;

  // A ring cell under another footprint means that building, not this one.
  const auto& wall = Service<Global::Data::GameDataContainer>()->buildingTypeDataProvider->GetTypeData(40);
  grid.BuildProcess(ring, wall);
  EXPECT_FALSE(reader->IsSelectBuilding(ring));
  grid.DemolishProcess(ring, wall.scale);
}

TEST_F(SelectionFilterTest, AHoldThatEndsWhereItBeganDeselectsAndOneThatMovedKeepsTheBuildingSelected) {
  VillageBuilding* hall = Building(kTownHall);
  const Cell at = CellOf(hall);
  Tap(at);
  hub().OnHoldingBegin.Invoke(at);
  hub().OnHoldingDone.Invoke(at);
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_FALSE(bar().IsOpen());

  // Not selected before: the hold selects it (sound, event) and its release drops it.
  hub().OnHoldingBegin.Invoke(at);
  EXPECT_EQ(Selected(), hall->SharedData());
  EXPECT_EQ(selected.size(), 2u);
  hub().OnHoldingAndMoving.Invoke(Cell{at.x + 1, at.y});
  hub().OnHoldingDone.Invoke(Cell{at.x + 1, at.y});
  EXPECT_EQ(Selected(), hall->SharedData());
  EXPECT_TRUE(bar().IsOpen());
  EXPECT_EQ(filter().StartedMidPoint(), (Cell{-1, -1}));
}

TEST_F(SelectionFilterTest, AMoveOntoAnotherBuildingSnapsBackAndSavesTheOldCell) {
  VillageBuilding* storage = Building(kGoldStorage);
  VillageBuilding* hall = Building(kTownHall);
  const Cell home = CellOf(storage);
  auto* map = Service<Global::Data::GameDataContainer>()->userBuildingDynamicDataProvider;
  int saves = 0;
  listeners.push_back(map->OnDataUpdated().Add([&] { ++saves; }));

  Tap(home);
  hub().OnHoldingAndMoving.Invoke(CellOf(hall));
  EXPECT_EQ(storage->GetMidPoint(), CellOf(hall));
  EXPECT_EQ(CellOf(storage), home) << "the record follows only at the end";
  Tap(CellOf(hall));  // ends the move: blocked, so back home
  EXPECT_EQ(storage->GetMidPoint(), home);
  EXPECT_EQ(CellOf(storage), home);
  EXPECT_GE(saves, 1);
  EXPECT_FALSE(In<InVillage::Map::GameGrid>().GetMapNode(home).IsBuildable());

  // A move onto free ground stays there, and the old footprint is free again.
  Tap(home);
  const Cell away{home.x, home.y - 8};
  hub().OnHoldingAndMoving.Invoke(away);
  Tap(away);
  EXPECT_EQ(CellOf(storage), away);
  EXPECT_TRUE(In<InVillage::Map::GameGrid>().GetMapNode(home).IsBuildable());
  EXPECT_FALSE(In<InVillage::Map::GameGrid>().GetMapNode(away).IsBuildable());

  // The moved record reached the save.
  RestartVillage();
  EXPECT_EQ(CellOf(Building(kGoldStorage)), away);
  EXPECT_EQ(Building(kGoldStorage)->GetMidPoint(), away);
}

TEST_F(SelectionFilterTest, ABoughtBuildingIgnoresTapsIsConfirmedOnlyOnAFreeFootprintAndPaysItsCost) {
  VillageBuilding* hall = Building(kTownHall);
  hub().OnPointerDownEventForBuild.Invoke(kCannon, Cell{50, 50});
  VillageBuilding* cannon = Building(kCannon);
  ASSERT_NE(cannon, nullptr);
  auto* movement = cannon->GetComponent<InVillage::Buildings::VillageBuildingMovementController>();
  auto* widget = dynamic_cast<InGameUI::UIBuildButtonsManager*>(movement->UiBuildButtonsManager());
  EXPECT_TRUE(widget->IsOpen());
  Tap(CellOf(hall));
  EXPECT_EQ(filter().BuildProcessingBuilding(), cannon->SharedData());

  // Dragged onto the hall: accept is refused and the widget stays.
  hub().OnHoldingAndMoving.Invoke(CellOf(hall));
  widget->AcceptButtonOnClick();
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Bu alan dolu!"));
  EXPECT_TRUE(widget->IsOpen());
  EXPECT_TRUE(movement->IsNewBuilding());

  const auto cost = cannon->SharedData()->CommonContentStaticData.costStaticData.front();
  auto& money = In<InVillage::VillageCurrencyManager>();
  const int before = money.GetCurrencyAmount(cost.currencyType);
  const size_t records =
      Service<Global::Data::GameDataContainer>()->userBuildingDynamicDataProvider->BuildingMapData().content->size();
  hub().OnHoldingAndMoving.Invoke(Cell{50, 50});
  widget->AcceptButtonOnClick();
  EXPECT_FALSE(widget->IsOpen());
  EXPECT_FALSE(movement->IsNewBuilding());
  EXPECT_EQ(money.GetCurrencyAmount(cost.currencyType), before - cost.cost);
  EXPECT_EQ(
      Service<Global::Data::GameDataContainer>()->userBuildingDynamicDataProvider->BuildingMapData().content->size(),
      records + 1);
  EXPECT_EQ(CellOf(cannon), (Cell{50, 50}));
  EXPECT_NE(cannon->SharedData()->DynamicData->commonContent.uniqueId, 0);
  EXPECT_FALSE(cannon->SharedData()->DynamicData->commonContent.buildDate.empty());
  EXPECT_FALSE(In<InVillage::Map::GameGrid>().GetMapNode({50, 50}).IsBuildable());
  EXPECT_EQ(filter().BuildProcessingBuilding(), nullptr);
  EXPECT_TRUE(bar().IsOpen());
}

TEST_F(SelectionFilterTest, OpeningAPanelOrCancellingDropsTheBoughtBuilding) {
  // Any panel that opens also drops the selection and closes the action bar.
  Tap(CellOf(Building(kTownHall)));
  ASSERT_TRUE(bar().IsOpen());
  In<InVillage::UIButtonActionManager>().OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::Profile);
  EXPECT_FALSE(bar().IsOpen());
  EXPECT_EQ(Selected(), nullptr);

  int cancels = 0;
  listeners.push_back(hub().OnCancelBuildingBuild.Add([&] { ++cancels; }));
  hub().OnPointerDownEventForBuild.Invoke(kCannon, Cell{50, 50});
  ASSERT_NE(Building(kCannon), nullptr);
  In<InVillage::UIButtonActionManager>().OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::Shop);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(Building(kCannon), nullptr);
  EXPECT_EQ(filter().BuildProcessingBuilding(), nullptr);
  Frames(1);

  hub().OnPointerDownEventForBuild.Invoke(kCannon, Cell{50, 50});
  VillageBuilding* cannon = Building(kCannon);
  auto* widget = dynamic_cast<InGameUI::UIBuildButtonsManager*>(
      cannon->GetComponent<InVillage::Buildings::VillageBuildingMovementController>()->UiBuildButtonsManager());
  widget->CancelButtonOnClick();
  EXPECT_EQ(cancels, 2);
  EXPECT_EQ(Building(kCannon), nullptr);
  EXPECT_TRUE(In<InVillage::Map::GameGrid>().GetMapNode({50, 50}).IsBuildable());
  Frames(1);
  EXPECT_TRUE(Village()->FindObjectsOfType<VillageBuilding>().size() == Buildings().size());
}

// The filter's list through registrations, repeated ones, removals of listed
// and unlisted buildings and the compaction the holes cause: each building
// keeps its place in order and a removal takes exactly its own building.
TEST(SelectionFilterListTest, RegistrationsAndRemovalsKeepTheOrderThroughTheCompaction) {
  VillageBuildingsInputFilter filter;
  std::vector<std::unique_ptr<BuildingSharedData>> b;
  for (int i = 0; i < 8; ++i) b.push_back(std::make_unique<BuildingSharedData>());
  auto list = [&filter] { return filter.Buildings(); };
  for (auto& s : b) filter.AssignBuilding(s.get());
  filter.AssignBuilding(b[3].get());
  EXPECT_EQ(list().size(), 8u);

  // The fifth hole compacts the list: what stays moves to new places.
  for (int i : {0, 2, 4, 5, 6}) filter.RemoveBuilding(b[i].get());
  EXPECT_EQ(list(), (std::vector<BuildingSharedData*>{b[1].get(), b[3].get(), b[7].get()}));

  BuildingSharedData never;
  filter.RemoveBuilding(&never);
  filter.RemoveBuilding(b[0].get());
  filter.AssignBuilding(b[5].get());
  filter.RemoveBuilding(b[3].get());
  EXPECT_EQ(list(), (std::vector<BuildingSharedData*>{b[1].get(), b[7].get(), b[5].get()}));
  for (int i : {1, 7, 5}) filter.RemoveBuilding(b[i].get());
  EXPECT_TRUE(list().empty());
  filter.AssignBuilding(b[7].get());
  EXPECT_EQ(list(), (std::vector<BuildingSharedData*>{b[7].get()}));
}

// Removals by the slot each building was given when it registered, as its
// reader does: holes at the front move the list on, scattered ones renumber
// it, and buildings registered again take new slots, so a registration's
// slot may point past the list or at another building by the time it is
// used. Each removal takes exactly its own building all the same.
TEST(SelectionFilterListTest, RemovalsByTheRegistrationSlotTakeTheirOwnBuildingWhereverTheListMovedIt) {
  struct Case {
    const char* what;
    std::vector<int> removed;
  };
  for (const Case& c : std::vector<Case>{{"from the front, as an unload does", {0, 1, 2, 3, 4, 5, 6}},
                                         {"scattered", {1, 3, 5, 6, 0}},
                                         {"from the back", {7, 6, 5, 4, 3}}}) {
    SCOPED_TRACE(c.what);
    VillageBuildingsInputFilter filter;
    std::vector<std::unique_ptr<BuildingSharedData>> b;
    std::vector<BuildingSharedData*> model;
    std::vector<size_t> slot;
    for (int i = 0; i < 8; ++i) {
      b.push_back(std::make_unique<BuildingSharedData>());
      filter.AssignBuilding(b.back().get());
      slot.push_back(b.back()->InputFilterSlot);
      model.push_back(b.back().get());
    }
    auto remove = [&](int i) {
      filter.RemoveBuilding(b[i].get(), slot[i]);
      std::erase(model, b[i].get());
      EXPECT_EQ(filter.Buildings(), model) << "after removing " << i;
    };
    for (int i : c.removed) remove(i);
    // Back in, each at the end, then all out by their first slots.
    for (int i : c.removed) {
      filter.AssignBuilding(b[i].get());
      model.push_back(b[i].get());
    }
    EXPECT_EQ(filter.Buildings(), model);
    for (int i = 0; i < 8; ++i) remove(i);
    filter.AssignBuilding(b[2].get());
    EXPECT_EQ(filter.Buildings(), std::vector<BuildingSharedData*>{b[2].get()});
  }
}

}  // namespace
