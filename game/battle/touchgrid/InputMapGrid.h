// The battle map as a grid of input nodes: where buildings stand and the
// ring of nodes around them. An earlier touch deployment read it; nothing in
// the battle builds one now.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace WarZone {

enum class InputMapNodeStatus { Empty = 0, Neighbor = 1, Building = 2 };

struct InputMapNode {
  InputMapNodeStatus NodeStatus = InputMapNodeStatus::Empty;
};

class InputMapGrid {
 public:
  // An x by y grid of empty nodes; a negative size counts as 0.
  InputMapGrid(int x, int y);

  int width() const { return static_cast<int>(Grid.size()); }
  int height() const { return Grid.empty() ? 0 : static_cast<int>(Grid[0].size()); }

  // Marks one building: the footprint of `scale` nodes around `midPoint`
  // becomes Building and the ring one node around it Neighbor (a
  // node already Building keeps that status). Nodes outside
  // the battle map (0..WarZoneMapSize-1) or outside this grid are skipped.
  void BuildProcess(engine::Vector2Int midPoint, int scale);

  // Grid[x][y].
  std::vector<std::vector<InputMapNode>> Grid;
};

}  // namespace WarZone
