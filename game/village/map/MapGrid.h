// The 66 x 66 placement grid of the village, indexed [x, y]; cell (x, y) is
// the world point (x, 0, y). A building of size s covers the cells from
// x - s/2 to x + s/2 (s/2 truncated) on each axis, except size 2, which
// covers x..x+1 and y..y+1 with the midpoint as its lowest corner.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/core/utilities/MapConstants.h"
#include "game/village/map/GameNode.h"

namespace InVillage::Map {

class MapGrid {
 public:
  static constexpr int Size = Core::MapConstants::MapSize;

  MapGrid();

  int MapGridSizeX() const { return Size; }
  int MapGridSizeY() const { return Size; }

  // The cell's record. Throws engine::ArgumentError off the grid (callers
  // keep to the grid; a throw beats reading past it).
  GameNode& Node(int x, int y);
  const GameNode& Node(int x, int y) const;
  bool IsInside(engine::Vector2Int cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < Size && cell.y < Size; }

  // The footprint lies inside the grid and every cell of it is Empty.
  bool CanBuildableNodes(engine::Vector2Int midPoint, int scale) const;
  // The footprint lies inside the grid, whatever covers it.
  bool IsFootprintInside(engine::Vector2Int midPoint, int scale) const;

  // Adds a Building entry of midPoint to every footprint cell, and sets the
  // cells' id, position and midpoint. Cells off the grid are skipped.
  void BuildProcess(engine::Vector2Int midPoint, int scale, int buildingId);
  // Removes midPoint's entries from the footprint; the cells' id becomes 0.
  void DemolishProcess(engine::Vector2Int midPoint, int scale);

  // The footprint's corner cells, inclusive.
  static void Footprint(engine::Vector2Int midPoint, int scale, engine::Vector2Int& first, engine::Vector2Int& last);

 private:
  void Mark(engine::Vector2Int midPoint, int scale, NodeStatus status, int buildingId);

  std::vector<GameNode> Grid;
};

}  // namespace InVillage::Map
