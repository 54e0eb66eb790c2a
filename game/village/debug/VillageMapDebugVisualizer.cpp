/*
 * Draws the village's two grids as wire boxes, one per cell, for debugging. Each drawing walks its
 * grid and, for every cell, first turns the node's status into _color and then draws the box with
 * it. That order matters, since DrawBox takes its colour from the shared field. Without a grid
 * from Construct both drawings do nothing.
 */
#include "game/village/debug/VillageMapDebugVisualizer.h"

#include "engine/core/DebugDraw.h"
#include "game/core/utilities/NodeColor.h"
#include "game/village/map/GameGrid.h"

namespace InVillage {

using Map::NodeStatus;

void VillageMapDebugVisualizer::Construct(Map::GameGrid* gameGrid) { _gameGrid = gameGrid; }

void VillageMapDebugVisualizer::VisualizeForMapGrid() {
  if (!_gameGrid) return;
  const Map::MapGrid& grid = _gameGrid->GetMapGrid();
  for (int i = 0; i < grid.MapGridSizeX(); ++i)
    for (int j = 0; j < grid.MapGridSizeY(); ++j) {
      ChangeColorForMapGrid(i, j);
      // The indices serve directly as coordinates, so cells lie 1 apart and a 0.95 box leaves a
      // gap of 0.05 to its neighbour.
      DrawBox({static_cast<float>(i), 0, static_cast<float>(j)}, MapCellSize);
    }
}

void VillageMapDebugVisualizer::VisualizeForUnitGrid() {
  if (!_gameGrid) return;
  Map::UnitGrid& grid = _gameGrid->GetUnitGrid();
  for (int i = 0; i < grid.UnitGridSizeX(); ++i)
    for (int j = 0; j < grid.UnitGridSizeY(); ++j) {
      ChangeColorForUnitGrid(i, j);
      DrawBox(grid.Node(i, j).Position, UnitCellSize);
    }
}

void VillageMapDebugVisualizer::ChangeColorForMapGrid(int i, int j) {
  ChangeColor(_gameGrid->GetMapGrid().Node(i, j).GetCurrentNodeStatus());
}

void VillageMapDebugVisualizer::ChangeColorForUnitGrid(int i, int j) {
  ChangeColor(_gameGrid->GetUnitNode(i, j).GetCurrentNodeStatus());
}

void VillageMapDebugVisualizer::ChangeColor(NodeStatus status) {
  switch (status) {
    case NodeStatus::Empty:
      _color = Core::NodeColor::empty;
      break;
    case NodeStatus::Visual:
      _color = Core::NodeColor::visual;
      break;
    case NodeStatus::Neighbor:
      _color = Core::NodeColor::neighbour;
      break;
    case NodeStatus::Edge:
      _color = Core::NodeColor::edge;
      break;
    case NodeStatus::Building:
      _color = Core::NodeColor::building;
      break;
    // _color also outlives a drawing, so a first cell with such a status takes the last colour of
    // the drawing before, or white if there was none.
    default:
      break;
  }
}

void VillageMapDebugVisualizer::DrawBox(engine::Vector3 centre, engine::Vector3 size) const {
  // Half sizes reach out from the centre: a 0.95 box at x = 3 spans 2.525 to 3.475.
  const engine::Vector3 h{size.x / 2, size.y / 2, size.z / 2};
  auto corner = [&](int x, int y, int z) {
    return engine::Vector3{centre.x + (x ? h.x : -h.x), centre.y + (y ? h.y : -h.y), centre.z + (z ? h.z : -h.z)};
  };
  // The twelve edges: four along each axis.
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b) {
      // Here a and b choose the sides on the two axes the edge does not run along; four passes of
      // three lines make the twelve.
      engine::DebugDraw::Line(corner(0, a, b), corner(1, a, b), _color);
      engine::DebugDraw::Line(corner(a, 0, b), corner(a, 1, b), _color);
      engine::DebugDraw::Line(corner(a, b, 0), corner(a, b, 1), _color);
    }
}

}  // namespace InVillage
