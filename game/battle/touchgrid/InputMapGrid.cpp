/*
 * Stamps building footprints and their one-node rings into a grid of nodes, keeping every write
 * inside both the grid and the battle map.
 */
#include "game/battle/touchgrid/InputMapGrid.h"

#include <algorithm>

#include "game/core/utilities/MapConstants.h"
#include "game/village/map/LoopVariable.h"

namespace WarZone {

InputMapGrid::InputMapGrid(int x, int y)
    : Grid(static_cast<size_t>(std::max(x, 0)), std::vector<InputMapNode>(static_cast<size_t>(std::max(y, 0)))) {}

void InputMapGrid::BuildProcess(engine::Vector2Int midPoint, int scale) {
  const InVillage::Map::LoopVariable loop(midPoint, scale, 0, 0);
  // The smaller of the two sizes sets the last index: a grid 10 nodes wide stops at 9 even when
  // the map is larger.
  const int lastX = std::min(Core::MapConstants::WarZoneMapSize, width()) - 1;
  const int lastY = std::min(Core::MapConstants::WarZoneMapSize, height()) - 1;
  auto mark = [&](int startX, int endX, int startY, int endY, InputMapNodeStatus status) {
    for (int x = std::max(startX, 0); x <= std::min(endX, lastX); ++x)
      for (int y = std::max(startY, 0); y <= std::min(endY, lastY); ++y) {
        InputMapNodeStatus& node = Grid[static_cast<size_t>(x)][static_cast<size_t>(y)].NodeStatus;
        // A neighbour's ring never takes back a node another building stands on.
        if (status == InputMapNodeStatus::Building || node != InputMapNodeStatus::Building) node = status;
      }
  };
  // The ring pass covers the footprint as well, and the second pass turns that inside into
  // Building. A footprint of 3..5 first marks 2..6 as Neighbor, then 3..5 as Building, which
  // leaves 2 and 6 as the ring.
  mark(loop.StartX - 1, loop.LastX + 1, loop.StartY - 1, loop.LastY + 1, InputMapNodeStatus::Neighbor);
  mark(loop.StartX, loop.LastX, loop.StartY, loop.LastY, InputMapNodeStatus::Building);
}

}  // namespace WarZone
