/*
 * Reads and removes the footprint entries of one cell, using the midpoint as the key to an entry.
 */
#include "game/village/map/GameNode.h"

namespace InVillage::Map {

NodeStatus GameNode::GetCurrentNodeStatus() const {
  if (_nodeStatusList.empty()) return NodeStatus::Empty;
  // Building outranks order: a cell with entries Building, then Edge reports Building, although
  // Edge was added last.
  for (const auto& entry : _nodeStatusList)
    if (entry.nodeStatus == NodeStatus::Building) return NodeStatus::Building;
  return _nodeStatusList.back().nodeStatus;
}

void GameNode::RemoveStatus(engine::Vector2Int midPoint) {
  int index = -1;
  if (IsMatchMidPoint(midPoint, index)) _nodeStatusList.erase(_nodeStatusList.begin() + index);
}

bool GameNode::IsMatchMidPoint(engine::Vector2Int midPoint, int& index) const {
  for (size_t i = 0; i < _nodeStatusList.size(); ++i) {
    if (_nodeStatusList[i].IsMatchMidPoint(midPoint)) {
      index = static_cast<int>(i);
      return true;
    }
  }
  // Resets index on a miss, whatever the caller passed in.
  index = -1;
  return false;
}

}  // namespace InVillage::Map
