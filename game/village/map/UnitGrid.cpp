/*
 * Holds the half-cell nodes in one flat array, with a bounds check on access and a separate pass
 * that fills in their world positions.
 */
#include "game/village/map/UnitGrid.h"

#include <string>

#include "engine/core/Errors.h"

namespace InVillage::Map {

UnitGrid::UnitGrid() : Grid(static_cast<size_t>(UnitSize) * UnitSize) {}

GameNode& UnitGrid::Node(int x, int y) {
  if (x < 0 || y < 0 || x >= UnitSize || y >= UnitSize)
    throw engine::ArgumentError("Unit cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the grid");
  return Grid[static_cast<size_t>(x) * UnitSize + static_cast<size_t>(y)];
}

// Until this runs the nodes keep their initial positions. Node (3, 1) gets x = 0.5 * 3 - 0.5 = 1
// and z = 0.
void UnitGrid::ProcessPositionUnitNodes() {
  for (int i = 0; i < UnitSize; ++i)
    for (int j = 0; j < UnitSize; ++j)
      Node(i, j).Position = {UnitNodeScaleFactor * static_cast<float>(i) - UnitNodeOffset, 0.0f,
                             UnitNodeScaleFactor * static_cast<float>(j) - UnitNodeOffset};
}

}  // namespace InVillage::Map
