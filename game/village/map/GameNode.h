// One cell of a grid: an entry per footprint that covers it (one building
// holds at most one entry per cell, overlapping buildings keep separate
// ones), and the id, position and midpoint of the last footprint marked or
// removed over it. An untouched cell keeps zero values and no entries.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/village/map/NodeStatus.h"
#include "game/village/map/NodeStatusOfPoint.h"

namespace InVillage::Map {

struct GameNode {
  // No entry: Empty; any Building entry: Building; else the last entry's status.
  NodeStatus GetCurrentNodeStatus() const;
  bool IsBuildable() const { return GetCurrentNodeStatus() == NodeStatus::Empty; }
  bool IsWalkable() const { return GetCurrentNodeStatus() != NodeStatus::Building; }
  bool IsHaveBuildingStatus() const { return GetCurrentNodeStatus() == NodeStatus::Building; }
  // Replaces the status of this midpoint's entry, or appends a new entry.
  // Inline: a village marks every cell of every footprint as it loads.
  void AddStatus(engine::Vector2Int midPoint, NodeStatus status) {
    for (NodeStatusOfPoint& entry : _nodeStatusList)
      if (entry.IsMatchMidPoint(midPoint)) {
        entry.nodeStatus = status;
        return;
      }
    _nodeStatusList.push_back({midPoint, status});
  }
  // Removes the first entry of this midpoint, if any.
  void RemoveStatus(engine::Vector2Int midPoint);
  bool IsMatchMidPoint(engine::Vector2Int midPoint, int& index) const;

  std::vector<NodeStatusOfPoint> _nodeStatusList;
  // The building-kind id of the last footprint built over the cell; 0 after a demolish.
  int BuildingID = 0;
  engine::Vector3 Position;
  engine::Vector2Int MidPoint;
};

}  // namespace InVillage::Map
