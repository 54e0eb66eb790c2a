// The finer 132 x 132 grid of half cells. The village allocates it and only
// the debug view reads it, so it offers node access and positions, no marking.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/village/map/GameNode.h"

namespace InVillage::Map {

class UnitGrid {
 public:
  static constexpr int UnitSize = 132;
  static constexpr float UnitNodeScaleFactor = 0.5f;
  static constexpr float UnitNodeOffset = 0.5f;

  UnitGrid();

  int UnitGridSizeX() const { return UnitSize; }
  int UnitGridSizeY() const { return UnitSize; }
  // Throws engine::ArgumentError off the grid.
  GameNode& Node(int x, int y);
  // Node (i, j) stands at (0.5 i - 0.5, 0, 0.5 j - 0.5).
  void ProcessPositionUnitNodes();

 private:
  std::vector<GameNode> Grid;
};

}  // namespace InVillage::Map
