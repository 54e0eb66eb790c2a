/*
 * Checks the 66 x 66 village grid and the lookup from screen points to its cells. A building is
 * marked on the grid by midpoint and scale, and each covered cell keeps an entry for it until it
 * is demolished with the same midpoint and scale. The placement check and the search for a free
 * spot read those marks. The screen lookup is separate: it needs a camera given to Initialize
 * first, then reports the ground cell under a point and whether that cell lies on the map.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/map/GameGrid.h"
#include "game/village/map/MapHelper.h"
#include "tests/game/village/VillageFixture.h"

using engine::Vector2Int;
using InVillage::Map::GameGrid;
using InVillage::Map::GameNode;
using InVillage::Map::MapHelper;
using InVillage::Map::NodeStatus;

namespace {

// The tests pass the result as a temporary that dies at the end of the BuildProcess statement, so
// the grid has to take what it needs from it during the call.
std::unique_ptr<Global::Data::BuildingTypeData> Kind(int scale, int id) {
  auto t = std::make_unique<Global::Data::BuildingTypeData>();
  t->scale = scale;
  t->id = id;
  return t;
}

// One placement question: does a footprint of this scale around this midpoint fit on an empty map?
struct BuildableCase {
  int scale;
  Vector2Int mid;
  bool buildable;
};

class GridFootprintTest : public ::testing::TestWithParam<BuildableCase> {};

TEST_P(GridFootprintTest, EmptyMapAcceptsOnlyFootprintsInsideTheGrid) {
  GameGrid grid;
  const auto& c = GetParam();
  EXPECT_EQ(grid.CanBuildableNodes(c.mid, c.scale), c.buildable) << "scale " << c.scale << " at " << c.mid;
}

// The limits follow from how far a footprint reaches. Scale 3 reaches one cell each way, so
// midpoints 1 to 64 fit. Scale 2 reaches only up and right, so 0 to 64 fit. Scales 4 and 5 both
// reach two cells each way, so 2 to 63 fit.
INSTANTIATE_TEST_SUITE_P(Bounds, GridFootprintTest,
                         ::testing::Values(BuildableCase{3, {0, 0}, false}, BuildableCase{3, {1, 1}, true},
                                           BuildableCase{3, {64, 64}, true}, BuildableCase{3, {65, 64}, false},
                                           BuildableCase{2, {65, 10}, false}, BuildableCase{2, {64, 10}, true},
                                           BuildableCase{2, {0, 0}, true}, BuildableCase{2, {-1, 0}, false},
                                           BuildableCase{1, {0, 0}, true}, BuildableCase{1, {65, 65}, true},
                                           BuildableCase{1, {66, 0}, false}, BuildableCase{4, {2, 2}, true},
                                           BuildableCase{4, {1, 2}, false}, BuildableCase{5, {63, 63}, true},
                                           BuildableCase{5, {64, 63}, false}));

TEST(GridMarking, FootprintShapesFollowTheScale) {
  // Size 2 covers the midpoint and the cells above and right of it; an even
  // size other than 2 covers (s + 1) x (s + 1).
  struct Case {
    int scale;
    Vector2Int first, last;
  };
  for (const Case& c : {Case{1, {10, 10}, {10, 10}}, Case{2, {10, 10}, {11, 11}}, Case{3, {9, 9}, {11, 11}},
                        Case{4, {8, 8}, {12, 12}}, Case{5, {8, 8}, {12, 12}}}) {
    GameGrid grid;
    grid.BuildProcess({10, 10}, *Kind(c.scale, 7));
    // The range goes two cells beyond the largest footprint, 8 to 12, so marking too many cells is
    // noticed as well as too few.
    for (int x = 6; x <= 14; ++x)
      for (int y = 6; y <= 14; ++y) {
        const bool inside = x >= c.first.x && x <= c.last.x && y >= c.first.y && y <= c.last.y;
        EXPECT_EQ(grid.GetMapNode(x, y).GetCurrentNodeStatus(), inside ? NodeStatus::Building : NodeStatus::Empty)
            << "scale " << c.scale << " cell " << x << "," << y;
      }
  }
}

TEST(GridMarking, DemolishLeavesTheCellsEmptyWithTheirPosition) {
  GameGrid grid;
  grid.BuildProcess({10, 10}, *Kind(3, 50));
  EXPECT_EQ(grid.GetMapNode(9, 11).BuildingID, 50);
  // Demolishing takes the midpoint and scale, not the building id, so both must match what was
  // built.
  grid.DemolishProcess({10, 10}, 3);
  for (int x = 9; x <= 11; ++x)
    for (int y = 9; y <= 11; ++y) {
      const GameNode& n = grid.GetMapNode(x, y);
      EXPECT_EQ(n.GetCurrentNodeStatus(), NodeStatus::Empty);
      EXPECT_EQ(n.BuildingID, 0);
      // The midpoint still reads (10, 10) after the demolition, so it does not tell whether a cell
      // is occupied; the status does.
      EXPECT_EQ(n.MidPoint, (Vector2Int{10, 10}));
      EXPECT_EQ(n.Position, (engine::Vector3{static_cast<float>(x), 0, static_cast<float>(y)}));
    }
  EXPECT_TRUE(grid.CanBuildableNodes({10, 10}, 3));
}

// A cell covered twice holds two entries told apart by their midpoints. Removing A must take away
// only its own, or B would lose a corner and another building could be placed over it.
TEST(GridMarking, OverlappingBuildingsKeepSeparateEntries) {
  GameGrid grid;
  grid.BuildProcess({10, 10}, *Kind(3, 1));  // A covers (11, 11)
  grid.BuildProcess({12, 12}, *Kind(3, 2));  // B covers (11, 11) too
  grid.DemolishProcess({10, 10}, 3);
  const GameNode& shared = grid.GetMapNode(11, 11);
  EXPECT_EQ(shared.GetCurrentNodeStatus(), NodeStatus::Building);
  // Stops the test before the index below could read an empty list.
  ASSERT_EQ(shared._nodeStatusList.size(), 1u);
  EXPECT_EQ(shared._nodeStatusList[0].midPoint, (Vector2Int{12, 12}));
  EXPECT_EQ(grid.GetMapNode(9, 9).GetCurrentNodeStatus(), NodeStatus::Empty);
}

TEST(GridMarking, MarkingNearTheEdgeNeverWritesOffTheGrid) {
  GameGrid grid;
  // A scale of 3 at (0, 0) covers -1 to 1 both ways. The marking takes the cells from 0 to 1 and
  // skips the rest; it does not refuse the building.
  grid.BuildProcess({0, 0}, *Kind(3, 5));
  EXPECT_EQ(grid.GetMapNode(1, 1).GetCurrentNodeStatus(), NodeStatus::Building);
  GameNode outside;
  EXPECT_FALSE(grid.TryGetMapNode({-1, 0}, outside));
  EXPECT_FALSE(grid.TryGetMapNode({0, 66}, outside));
  EXPECT_TRUE(grid.TryGetMapNode({65, 65}, outside));
  // GetMapNode throws for a cell off the grid, while TryGetMapNode returns false, so callers with
  // unchecked cells need the latter.
  EXPECT_THROW(grid.GetMapNode(66, 0), engine::ArgumentError);
}

TEST(GridSearch, NearestFreeMidpointInNeighbourOrder) {
  GameGrid grid;
  Vector2Int spot;
  // The start cell itself is tried first and returned if it is free.
  ASSERT_TRUE(grid.ScanGridForNewBuild({20, 20}, 1, spot));
  EXPECT_EQ(spot, (Vector2Int{20, 20}));

  grid.BuildProcess({20, 20}, *Kind(1, 1));
  ASSERT_TRUE(grid.ScanGridForNewBuild({20, 20}, 1, spot));
  EXPECT_EQ(spot, (Vector2Int{20, 21})) << "up comes first";

  grid.BuildProcess({20, 21}, *Kind(1, 1));
  ASSERT_TRUE(grid.ScanGridForNewBuild({20, 20}, 1, spot));
  EXPECT_EQ(spot, (Vector2Int{21, 20})) << "then right";

  // A size-3 request at the corner walks inwards to the first fitting midpoint.
  ASSERT_TRUE(grid.ScanGridForNewBuild({0, 0}, 3, spot));
  // Neither (0, 1) nor (1, 0) fits, as a size of 3 there would still reach -1 on one axis. (1, 1)
  // covers 0 to 2 on both.
  EXPECT_EQ(spot, (Vector2Int{1, 1}));
}

TEST(GridSearch, OffGridStartsAndAFullMap) {
  GameGrid grid;
  // Filled with another value to show that a failed search overwrites the result with the origin.
  // A caller must look at the return value, since (0, 0) is also a real cell.
  Vector2Int spot{7, 7};
  EXPECT_FALSE(grid.ScanGridForNewBuild({-5, 10}, 1, spot)) << "no neighbour of (-5, 10) lies on the grid";
  EXPECT_EQ(spot, (Vector2Int{0, 0}));
  // The start lies just off the grid, but its neighbour (65, 10) is on it, so the search can step
  // in from there.
  ASSERT_TRUE(grid.ScanGridForNewBuild({66, 10}, 1, spot));
  EXPECT_EQ(spot, (Vector2Int{65, 10}));

  // Fills all 4356 cells one by one, so the search has to end by itself after finding nothing.
  for (int x = 0; x < 66; ++x)
    for (int y = 0; y < 66; ++y) grid.BuildProcess({x, y}, *Kind(1, 1));
  spot = {7, 7};
  EXPECT_FALSE(grid.ScanGridForNewBuild({33, 33}, 1, spot));
  EXPECT_EQ(spot, (Vector2Int{0, 0}));
}

// A camera straight above the ground, so the screen centre looks at (x, 0, z).
class MapHelperTest : public VillageFixture {
 protected:
  // Each call makes a new camera and hands it to MapHelper, which uses it for the lookups that
  // follow. Call it again to look at another place.
  engine::Camera* CameraAbove(float x, float z) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->setPosition({x, 20, z});
    go->transform()->setRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    MapHelper::Initialize(cam, 0);
    return cam;
  }
  // Computed from the current screen size, so the tests do not depend on a fixed resolution.
  static engine::Vector3 Centre() {
    return {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2, 0};
  }
};

// A half goes to the even neighbour: 64.5 becomes 64, which is on the map, and 65.5 becomes 66,
// one past the last cell. For the same reason -0.5 becomes 0 and still counts as on the map.
TEST_F(MapHelperTest, HitsRoundHalfToEvenIntoCells) {
  struct Case {
    float worldX;
    int cellX;
    bool onMap;
  };
  for (const Case& c : {Case{65.5f, 66, false}, Case{64.5f, 64, true}, Case{0.5f, 0, true}, Case{-0.5f, 0, true},
                        Case{-1.5f, -2, false}, Case{12.4f, 12, true}}) {
    CameraAbove(c.worldX, 10);
    Vector2Int cell;
    EXPECT_EQ(MapHelper::IsInMap(Centre(), cell, false), c.onMap) << c.worldX;
    // The cell is written even when the answer is false, here (66, 10) for 65.5. That differs from
    // a ray that misses the ground, which leaves the origin.
    EXPECT_EQ(cell, (Vector2Int{c.cellX, 10})) << c.worldX;
  }
}

TEST_F(MapHelperTest, ScreenPointsOffTheCentreReachTheirGroundCell) {
  CameraAbove(30, 30);
  // 5 world units span half the screen height: 72 pixels a unit at 720.
  const float perUnit = static_cast<float>(engine::Screen::height()) / 10;
  Vector2Int cell;
  // Two units right and three down from the centre at (30, 30): x is 30 + 2 and z is 30 - 3, so
  // screen up is towards larger z.
  ASSERT_TRUE(MapHelper::IsInMap(Centre() + engine::Vector3{2 * perUnit, -3 * perUnit, 0}, cell, true));
  EXPECT_EQ(cell, (Vector2Int{32, 27}));
}

TEST_F(MapHelperTest, NoGroundHitOrNoCameraAnswersFalseAtTheOrigin) {
  auto* cam = CameraAbove(30, 30);
  cam->transform()->setRotation(engine::Quaternion::Euler(-90, 0, 0));  // looking at the sky
  Vector2Int cell{5, 5};
  EXPECT_FALSE(MapHelper::IsInMap(Centre(), cell, true));
  EXPECT_EQ(cell, (Vector2Int{0, 0}));

  // MapHelper was given this camera, so the next lookup runs after its camera is gone and has to
  // answer as if nothing was hit.
  engine::GameObject::DestroyImmediate(cam->gameObject());
  cell = {5, 5};
  EXPECT_FALSE(MapHelper::IsInMap(Centre(), cell, true));
  EXPECT_EQ(cell, (Vector2Int{0, 0}));
}

TEST_F(MapHelperTest, ScreenCentreLookupNeedsThePointerOverTheUi) {
  CameraAbove(30, 30);
  Vector2Int cell{5, 5};
  // The centre of the view does look at cell (30, 30), but this test puts no UI under the pointer,
  // so the lookup answers false and resets the cell.
  EXPECT_FALSE(MapHelper::GetMidPointForCamera(cell));
  EXPECT_EQ(cell, (Vector2Int{0, 0}));
}

}  // namespace
