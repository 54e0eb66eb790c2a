// The village's grid service, one per village scene: the placement grid that
// buildings mark when they load or are placed, and the unit grid beside it.
// The grid is not saved; every load of the village rebuilds it as the
// buildings initialise.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/village/map/GameNode.h"
#include "game/village/map/MapGrid.h"
#include "game/village/map/UnitGrid.h"

namespace Global::Data {
class BuildingTypeData;
}

namespace InVillage::Map {

class GameGrid {
 public:
  GameGrid();

  MapGrid& GetMapGrid() { return *mapGrid_; }
  const MapGrid& GetMapGrid() const { return *mapGrid_; }
  UnitGrid& GetUnitGrid() { return *unitGrid_; }

  // The cell's record; throws engine::ArgumentError off the grid.
  GameNode& GetMapNode(int i, int j) { return mapGrid_->Node(i, j); }
  GameNode& GetMapNode(engine::Vector2Int cell) { return mapGrid_->Node(cell.x, cell.y); }
  // False, with an empty record, off the grid.
  [[nodiscard]] bool TryGetMapNode(engine::Vector2Int cell, GameNode& node) const;
  GameNode& GetUnitNode(int i, int j) { return unitGrid_->Node(i, j); }
  GameNode& GetUnitNode(engine::Vector2Int cell) { return unitGrid_->Node(cell.x, cell.y); }

  // Marks the kind's footprint (its scale) at midPoint as Building with its id.
  void BuildProcess(engine::Vector2Int midPoint, const Global::Data::BuildingTypeData& typeData);
  // Removes what the building at midPoint wrote into its footprint.
  void DemolishProcess(engine::Vector2Int midPoint, int scale);
  bool CanBuildableNodes(engine::Vector2Int midPoint, int scale) const;
  bool IsFootprintInside(engine::Vector2Int midPoint, int scale) const;
  // The buildable midpoint nearest to the wanted one, breadth first over the
  // grid (neighbours up, right, down, left). False with (0, 0) when the map is full.
  [[nodiscard]] bool ScanGridForNewBuild(engine::Vector2Int midPoint, int scale,
                                         engine::Vector2Int& fixedMidPoint) const;
  // A fresh placement grid with these footprints marked in order.
  void ReBuildGrid(const std::vector<std::pair<engine::Vector2Int, const Global::Data::BuildingTypeData*>>& buildings);

 private:
  std::unique_ptr<MapGrid> mapGrid_;
  std::unique_ptr<UnitGrid> unitGrid_;
};

}  // namespace InVillage::Map
