// One footprint's entry in a grid cell: the midpoint of the building that
// wrote it and the status it wrote.
#pragma once

#include "engine/core/Math.h"
#include "game/village/map/NodeStatus.h"

namespace InVillage::Map {

struct NodeStatusOfPoint {
  engine::Vector2Int midPoint;
  NodeStatus nodeStatus = NodeStatus::Empty;

  bool IsMatchMidPoint(engine::Vector2Int point) const { return midPoint == point; }
};

}  // namespace InVillage::Map
