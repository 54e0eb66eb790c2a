// The debug view of the village grids: a flat box per cell, coloured by what
// covers it. An editor calls the two drawings; the running game never does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/village/map/NodeStatus.h"

namespace InVillage {

namespace Map {
class GameGrid;
}

class VillageMapDebugVisualizer : public engine::MonoBehaviour {
 public:
  static constexpr engine::Vector3 MapCellSize{0.95f, 0.05f, 0.95f};
  static constexpr engine::Vector3 UnitCellSize{0.45f, 0.05f, 0.45f};

  void Construct(Map::GameGrid* gameGrid);

  // Every placement cell (i, j), i then j ascending, at (i, 0, j).
  void VisualizeForMapGrid();
  // Every unit-grid node at its position.
  void VisualizeForUnitGrid();

  // The colour the next box is drawn in.
  engine::Color CurrentColor() const { return _color; }

 private:
  void ChangeColorForMapGrid(int i, int j);
  void ChangeColorForUnitGrid(int i, int j);
  void ChangeColor(Map::NodeStatus status);
  void DrawBox(engine::Vector3 centre, engine::Vector3 size) const;

  Map::GameGrid* _gameGrid = nullptr;
  // Walls and traps keep the colour of the cell drawn before them.
  engine::Color _color{1, 1, 1, 1};
};

}  // namespace InVillage
