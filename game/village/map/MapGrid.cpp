/*
 * Stores the placement grid as one flat array and answers whether a footprint is free, or marks
 * and clears it. Checks and marks take their corners from Footprint, so they agree on which cells
 * a building covers. A check refuses a footprint that crosses the border, while marking clips it
 * to the grid.
 */
#include "game/village/map/MapGrid.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Errors.h"

namespace InVillage::Map {

MapGrid::MapGrid() : Grid(static_cast<size_t>(Size) * Size) {}

// Shares the bounds check and the index with the const overload. The cast takes back only the
// const added here, as this overload runs on a non-const grid.
GameNode& MapGrid::Node(int x, int y) { return const_cast<GameNode&>(static_cast<const MapGrid&>(*this).Node(x, y)); }

const GameNode& MapGrid::Node(int x, int y) const {
  if (!IsInside({x, y}))
    throw engine::ArgumentError("Map cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the grid");
  return Grid[static_cast<size_t>(x) * Size + static_cast<size_t>(y)];
}

namespace {
// A saved position may lie anywhere in int's range: the corners saturate
// there instead of wrapping round onto the grid.
int Offset(int value, int by) {
  // The sum is taken in 64 bits because int overflow is undefined: the largest int plus 1 stays
  // the largest int.
  const int64_t sum = static_cast<int64_t>(value) + by;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

// At midpoint (10, 10), scale 2 covers 10 to 11 on each axis, scale 3 covers 9 to 11, and scale 4
// covers 8 to 12, five cells wide.
void MapGrid::Footprint(engine::Vector2Int midPoint, int scale, engine::Vector2Int& first, engine::Vector2Int& last) {
  if (scale == 2) {
    first = midPoint;
    last = {Offset(midPoint.x, 1), Offset(midPoint.y, 1)};
    return;
  }
  const int half = scale / 2;
  first = {Offset(midPoint.x, -half), Offset(midPoint.y, -half)};
  last = {Offset(midPoint.x, half), Offset(midPoint.y, half)};
}

bool MapGrid::IsFootprintInside(engine::Vector2Int midPoint, int scale) const {
  engine::Vector2Int first, last;
  Footprint(midPoint, scale, first, last);
  return IsInside(first) && IsInside(last);
}

bool MapGrid::CanBuildableNodes(engine::Vector2Int midPoint, int scale) const {
  engine::Vector2Int first, last;
  Footprint(midPoint, scale, first, last);
  // The two corners bound the square, so once both are inside, Node cannot throw in the loop
  // below.
  if (!IsInside(first) || !IsInside(last)) return false;
  for (int x = first.x; x <= last.x; ++x)
    for (int y = first.y; y <= last.y; ++y) {
      if (!Node(x, y).IsBuildable()) return false;
    }
  return true;
}

void MapGrid::BuildProcess(engine::Vector2Int midPoint, int scale, int buildingId) {
  Mark(midPoint, scale, NodeStatus::Building, buildingId);
}

void MapGrid::DemolishProcess(engine::Vector2Int midPoint, int scale) { Mark(midPoint, scale, NodeStatus::Empty, 0); }

// Serves both building and demolishing, with Empty meaning removal. Scale 3 at (0, 0) has corners
// (-1, -1) and (1, 1), so just the four cells from (0, 0) to (1, 1) are touched.
void MapGrid::Mark(engine::Vector2Int midPoint, int scale, NodeStatus status, int buildingId) {
  engine::Vector2Int first, last;
  Footprint(midPoint, scale, first, last);
  // Only the cells on the grid are marked.
  for (int x = std::max(first.x, 0); x <= std::min(last.x, Size - 1); ++x)
    for (int y = std::max(first.y, 0); y <= std::min(last.y, Size - 1); ++y) {
      // On the grid by the bounds above.
      GameNode& node = Grid[static_cast<size_t>(x) * Size + static_cast<size_t>(y)];
      // Empty is not stored as an entry: a leftover Empty entry would stay in the list and could
      // be taken for the cell's last status.
      if (status != NodeStatus::Empty)
        node.AddStatus(midPoint, status);
      else
        node.RemoveStatus(midPoint);
      node.MidPoint = midPoint;
      node.Position = {static_cast<float>(x), 0.0f, static_cast<float>(y)};
      node.BuildingID = buildingId;
    }
}

}  // namespace InVillage::Map
