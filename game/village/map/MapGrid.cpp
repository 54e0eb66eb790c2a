#include "game/village/map/MapGrid.h"

#include <string>

#include "engine/core/Errors.h"

namespace InVillage::Map {

MapGrid::MapGrid() : Grid(static_cast<size_t>(Size) * Size) {}

GameNode& MapGrid::Node(int x, int y) {
  return const_cast<GameNode&>(static_cast<const MapGrid&>(*this).Node(x, y));
}

const GameNode& MapGrid::Node(int x, int y) const {
  if (!IsInside({x, y}))
    throw engine::ArgumentError("Map cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the grid");
  return Grid[static_cast<size_t>(x) * Size + static_cast<size_t>(y)];
}

void MapGrid::Footprint(engine::Vector2Int midPoint, int scale, engine::Vector2Int& first, engine::Vector2Int& last) {
  if (scale == 2) {
    first = midPoint;
    last = {midPoint.x + 1, midPoint.y + 1};
    return;
  }
  const int half = scale / 2;
  first = {midPoint.x - half, midPoint.y - half};
  last = {midPoint.x + half, midPoint.y + half};
}

bool MapGrid::IsFootprintInside(engine::Vector2Int midPoint, int scale) const {
  engine::Vector2Int first, last;
  Footprint(midPoint, scale, first, last);
  return IsInside(first) && IsInside(last);
}

bool MapGrid::CanBuildableNodes(engine::Vector2Int midPoint, int scale) const {
  engine::Vector2Int first, last;
  Footprint(midPoint, scale, first, last);
  for (int x = first.x; x <= last.x; ++x)
    for (int y = first.y; y <= last.y; ++y) {
      if (!IsInside({x, y})) return false;
      if (!Node(x, y).IsBuildable()) return false;
    }
  return true;
}

void MapGrid::BuildProcess(engine::Vector2Int midPoint, int scale, int buildingId) {
  Mark(midPoint, scale, NodeStatus::Building, buildingId);
}

void MapGrid::DemolishProcess(engine::Vector2Int midPoint, int scale) { Mark(midPoint, scale, NodeStatus::Empty, 0); }

void MapGrid::Mark(engine::Vector2Int midPoint, int scale, NodeStatus status, int buildingId) {
  engine::Vector2Int first, last;
  Footprint(midPoint, scale, first, last);
  for (int x = first.x; x <= last.x; ++x)
    for (int y = first.y; y <= last.y; ++y) {
      if (!IsInside({x, y})) continue;
      GameNode& node = Node(x, y);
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
