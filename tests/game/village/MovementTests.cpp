// A building carried on the running village: the layers its sprites sort on
// while carried and where it lands, and the move part while it is disabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/village/buildings/VillageBuildingVisualController.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/input/VillageBuildingMovementController.h"
#include "game/village/input/VillageHighlightGround.h"
#include "game/village/map/GameGrid.h"
#include "tests/game/village/VillageScene.h"

namespace {

using InVillage::Buildings::VillageBuildingMovementController;
using InVillage::Buildings::VillageHighlightGround;

constexpr int kTownHall = 50;
constexpr int kGoldStorage = 3;

class MovementTest : public VillageSceneFixture {
 protected:
  void SetUp() override {
    VillageSceneFixture::SetUp();
    StartVillage();
  }
  InVillage::MapInputAction& hub() { return In<InVillage::MapInputAction>(); }
  static engine::SortingGroup* Group(VillageBuilding* b) { return b->GetComponent<engine::SortingGroup>(); }
  static engine::SpriteRenderer* Body(VillageBuilding* b) { return b->visualController->buildingRenderer; }
  // The order a building on the ground sorts with at a cell.
  static int GroundOrder(Cell c) { return 66 - static_cast<int>((static_cast<float>(c.x + c.y)) * 0.5f); }
};

TEST_F(MovementTest, EveryLoadedBuildingSortsByItsCell) {
  for (VillageBuilding* b : Buildings()) {
    if (!b->GetComponent<VillageHighlightGround>()) continue;
    EXPECT_EQ(Group(b)->sortingOrder, GroundOrder(CellOf(b))) << b->gameObject()->name();
    EXPECT_EQ(Group(b)->sortingLayerName, "Default");
  }
}

// Carried, the building sorts above the village on the moving layer with a
// plate telling whether the cell under it is free; set down, it sorts by the
// cell it ends on, its sprites back on the layer and order they loaded with.
TEST_F(MovementTest, ACarriedBuildingSortsAboveTheVillageAndByItsCellOnceSetDown) {
  struct Case {
    const char* what;
    bool ontoHall;  // else a free cell
  };
  for (const Case& c : std::vector<Case>{{"onto free ground", false}, {"onto the hall", true}, {"again", false}}) {
    SCOPED_TRACE(c.what);
    VillageBuilding* storage = Building(kGoldStorage);
    const Cell home = CellOf(storage);
    const Cell target = c.ontoHall ? CellOf(Building(kTownHall)) : Cell{home.x, home.y - 8};
    const std::string loadedLayer = Body(storage)->sortingLayerName;
    const int loadedOrder = Body(storage)->sortingOrder;
    auto* plate = storage->GetComponent<VillageHighlightGround>();

    Tap(home);
    hub().OnHoldingAndMoving.Invoke(target);
    EXPECT_EQ(Group(storage)->sortingLayerName, "Moving");
    EXPECT_EQ(Group(storage)->sortingOrder, 10);
    EXPECT_EQ(Body(storage)->sortingLayerName, "Moving");
    EXPECT_TRUE(plate->IsOpen());
    EXPECT_EQ(plate->LastStatus(), !c.ontoHall);

    Tap(target);  // ends the move
    const Cell landed = c.ontoHall ? home : target;
    EXPECT_EQ(CellOf(storage), landed);
    EXPECT_FALSE(plate->IsOpen());
    EXPECT_EQ(Group(storage)->sortingLayerName, "Default");
    EXPECT_EQ(Group(storage)->sortingOrder, GroundOrder(landed));
    EXPECT_EQ(Body(storage)->sortingLayerName, loadedLayer);
    EXPECT_EQ(Body(storage)->sortingOrder, loadedOrder);
    Tap({60, 60});  // nothing stays selected for the next case
  }
}

TEST_F(MovementTest, ADisabledMovePartIgnoresMovesAndHearsThemAfterListenersAddedMeanwhile) {
  VillageBuilding* storage = Building(kGoldStorage);
  auto* movement = storage->GetComponent<VillageBuildingMovementController>();
  auto& events = storage->SharedData()->EventData;
  auto& grid = In<InVillage::Map::GameGrid>();
  const Cell home = CellOf(storage);
  const Cell away{home.x, home.y - 8};

  movement->setEnabled(false);
  events.OnMoveBegin.Invoke(home);
  events.OnMoving.Invoke(away);
  events.OnMoveEnd.Invoke();
  EXPECT_EQ(storage->GetMidPoint(), home);
  EXPECT_EQ(CellOf(storage), home);
  EXPECT_FALSE(movement->Selectable());
  EXPECT_FALSE(grid.GetMapNode(home).IsBuildable());

  // Enabled again, its handlers come after those added while it was off.
  std::vector<Cell> seenAtEnd;
  listeners.push_back(events.OnMoveEnd.Add([&] { seenAtEnd.push_back(CellOf(storage)); }));
  movement->setEnabled(true);
  events.OnMoveBegin.Invoke(home);
  events.OnMoving.Invoke(away);
  events.OnMoveEnd.Invoke();
  EXPECT_EQ(seenAtEnd, std::vector<Cell>{home});
  EXPECT_EQ(CellOf(storage), away);
  EXPECT_TRUE(grid.GetMapNode(home).IsBuildable());
  EXPECT_FALSE(grid.GetMapNode(away).IsBuildable());
}

}  // namespace
