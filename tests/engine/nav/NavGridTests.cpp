#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nav/NavGrid.h"
#include "tests/support/VectorNear.h"

using namespace engine;

namespace {

float Length(const std::vector<Vector2>& corners) {
  float total = 0;
  for (size_t i = 1; i < corners.size(); ++i) total += Vector2::Distance(corners[i - 1], corners[i]);
  return total;
}

// A 20 x 20 area of half-unit cells.
class NavGridTest : public ::testing::Test {
 protected:
  void SetUp() override { grid.Reset({0, 0, 20, 20}, 0.5f); }
  void ExpectWalkablePath(const std::vector<Vector2>& corners) {
    for (size_t i = 1; i < corners.size(); ++i)
      EXPECT_TRUE(grid.LineOfSight(corners[i - 1], corners[i])) << "leg " << i;
  }
  NavGrid grid;
};

}  // namespace

TEST_F(NavGridTest, CellsAndBlockedFootprints) {
  EXPECT_EQ(grid.width(), 40);
  EXPECT_EQ(grid.height(), 40);
  NavGrid village;
  village.Reset({0, 0, 66, 66}, 0.5f);
  EXPECT_EQ(village.width(), 132);
  NavGrid none;
  none.Reset({0, 0, 10, 10}, 0.0f);
  EXPECT_TRUE(none.empty());
  Vector2 out;
  EXPECT_FALSE(none.NearestWalkable({1, 1}, out));

  // A 6 x 6 footprint centred on (10, 10) blocks exactly the 12 x 12 cells under it.
  grid.Block(7, 7, 13, 13);
  int blocked = 0;
  for (int z = 0; z < grid.height(); ++z)
    for (int x = 0; x < grid.width(); ++x) blocked += grid.IsWalkable({x, z}) ? 0 : 1;
  EXPECT_EQ(blocked, 144);
  EXPECT_FALSE(grid.IsWalkable(grid.CellAt({7.01f, 12.99f})));
  EXPECT_TRUE(grid.IsWalkable(grid.CellAt({6.99f, 10})));
  EXPECT_TRUE(grid.IsWalkable(grid.CellAt({10, 13.01f})));
  // Footprints reaching past the area are cut at its edge.
  grid.Block(-5, -5, 1, 1);
  EXPECT_FALSE(grid.IsWalkable({0, 0}));
  EXPECT_FALSE(grid.IsWalkable({1, 1}));
  EXPECT_TRUE(grid.IsWalkable({2, 0}));
}

TEST_F(NavGridTest, PathRoundAWallIsShortAndStraightened) {
  // A wall x 9.5..10.5 from z 0 to 15, open above.
  grid.Block(9.5f, 0, 10.5f, 15);
  grid.LabelRegions();
  std::vector<Vector2> corners;
  ASSERT_TRUE(grid.FindPath({5, 5}, {15, 5}, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LE(corners.size(), 4u);  // up to the wall's end, round it, down: no staircase
  EXPECT_EQ(corners.front(), Vector2(5, 5));
  EXPECT_EQ(corners.back(), Vector2(15, 5));
  ExpectWalkablePath(corners);
  // Round the two corners (9.5, 15) and (10.5, 15): about 21.2, plus the half-cell clearance.
  float best = 2 * std::sqrt(4.5f * 4.5f + 10 * 10) + 1;
  EXPECT_GT(Length(corners), best);
  EXPECT_LT(Length(corners), best + 1.0f);

  // In the open the path is the straight line.
  ASSERT_TRUE(grid.FindPath({1, 1}, {8, 19}, corners));
  EXPECT_EQ(corners, (std::vector<Vector2>{{1, 1}, {8, 19}}));
}

TEST_F(NavGridTest, PathsNeverSlipThroughADiagonalGap) {
  // Two blocks touching only at the corner (10, 10), and walls closing the rest,
  // so the only way from the lower-left to the upper-right would be the gap.
  grid.Block(0, 10, 9.99f, 10.49f);  // cells z = 20, x < 20
  grid.Block(10, 9.51f, 20, 9.99f);  // cells z = 19, x >= 20
  grid.LabelRegions();
  EXPECT_NE(grid.RegionOf(grid.CellAt({5, 5})), grid.RegionOf(grid.CellAt({15, 15})));
  std::vector<Vector2> corners{{1, 1}};
  EXPECT_FALSE(grid.FindPath({5, 5}, {15, 15}, corners));
  EXPECT_TRUE(corners.empty());
  // Nor does a straight line through that corner see across.
  EXPECT_FALSE(grid.LineOfSight({9, 9}, {11, 11}));
  EXPECT_TRUE(grid.LineOfSight({1, 1}, {19, 1}));
  // From a blocked cell there is no path either.
  EXPECT_FALSE(grid.FindPath({5, 10.25f}, {5, 5}, corners));

  // Two squares meeting at a corner with open ground round them: the way
  // across the corner goes round a square instead of squeezing through.
  NavGrid open;
  open.Reset({0, 0, 20, 20}, 0.5f);
  open.Block(4, 4, 10, 10);
  open.Block(10, 10, 16, 16);
  open.LabelRegions();
  ASSERT_TRUE(open.FindPath({9.75f, 10.25f}, {10.25f, 9.75f}, corners));
  EXPECT_GT(Length(corners), 12.0f);
  for (size_t i = 1; i < corners.size(); ++i) EXPECT_TRUE(open.LineOfSight(corners[i - 1], corners[i])) << i;
}

TEST_F(NavGridTest, NearestWalkablePoint) {
  grid.Block(7, 7, 13, 13);
  grid.LabelRegions();
  struct Case {
    Vector2 asked, expected;
  };
  const float in = 0.5f * 1e-3f;  // the inset that keeps a point inside its cell
  const Case cases[] = {
      {{3, 4}, {3, 4}},                  // already walkable
      {{8, 9.2f}, {7 - in, 9.2f}},       // 1 from the left face, 5 from the right
      {{12.5f, 9.2f}, {13 + in, 9.2f}},  // nearest the right face
      {{10.2f, 12}, {10.2f, 13 + in}},   // nearest the top face
      {{-4, 30}, {in, 20 - in}},         // outside the area: taken to its corner
  };
  for (const Case& c : cases) {
    Vector2 out;
    ASSERT_TRUE(grid.NearestWalkable(c.asked, out));
    EXPECT_TRUE(Near(out, c.expected, 1e-4f)) << c.asked;
    EXPECT_TRUE(grid.IsWalkable(grid.CellAt(out)));
  }
  grid.Block(0, 0, 20, 20);
  Vector2 out;
  EXPECT_FALSE(grid.NearestWalkable({5, 5}, out));
}

TEST_F(NavGridTest, SearchesAreCountedAndRepeatable) {
  // Two 6 x 6 blocks: many routes of equal cost round them.
  auto build = [](NavGrid& g) {
    g.Reset({0, 0, 20, 20}, 0.5f);
    g.Block(4, 7, 10, 13);
    g.Block(11, 7, 17, 13);
    g.LabelRegions();
  };
  build(grid);
  std::vector<Vector2> corners;
  // In clear line: two corners and no search.
  ASSERT_TRUE(grid.FindPath({1, 1}, {19, 3}, corners));
  EXPECT_EQ(corners.size(), 2u);
  EXPECT_EQ(grid.searches(), 0u);
  std::vector<Vector2> fresh;
  ASSERT_TRUE(grid.FindPath({7, 2}, {13, 18}, fresh));
  EXPECT_EQ(grid.searches(), 1u);

  // The same search after many others, on another grid, gives the same corners.
  NavGrid used;
  build(used);
  for (int i = 0; i < 40; ++i) {
    float t = static_cast<float>(i) * 0.45f;
    (void)used.FindPath({1 + t, 1}, {19 - t, 19}, corners);
  }
  ASSERT_TRUE(used.FindPath({7, 2}, {13, 18}, corners));
  EXPECT_EQ(corners, fresh);
  for (size_t i = 1; i < corners.size(); ++i) EXPECT_TRUE(used.LineOfSight(corners[i - 1], corners[i])) << i;
}
