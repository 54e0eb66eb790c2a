/*
 * Forwards placement questions and marks to the placement grid, and adds a search for the nearest
 * free midpoint and a full rebuild. A building kind supplies the footprint's scale and the id its
 * cells keep. Demolishing needs the midpoint and scale used for building, since entries are looked
 * up by midpoint and only within that footprint.
 */
#include "game/village/map/GameGrid.h"

#include <deque>

#include "game/data/types/BuildingTypeData.h"

namespace InVillage::Map {

GameGrid::GameGrid() : mapGrid_(std::make_unique<MapGrid>()), unitGrid_(std::make_unique<UnitGrid>()) {}

// Copies the record out, so changes to node do not reach the grid. The bounds test comes first
// because Node throws off the grid.
bool GameGrid::TryGetMapNode(engine::Vector2Int cell, GameNode& node) const {
  if (!mapGrid_->IsInside(cell)) {
    node = GameNode{};
    return false;
  }
  node = mapGrid_->Node(cell.x, cell.y);
  return true;
}

void GameGrid::BuildProcess(engine::Vector2Int midPoint, const Global::Data::BuildingTypeData& typeData) {
  mapGrid_->BuildProcess(midPoint, typeData.scale, typeData.id);
}

void GameGrid::DemolishProcess(engine::Vector2Int midPoint, int scale) { mapGrid_->DemolishProcess(midPoint, scale); }

bool GameGrid::CanBuildableNodes(engine::Vector2Int midPoint, int scale) const {
  return mapGrid_->CanBuildableNodes(midPoint, scale);
}

bool GameGrid::IsFootprintInside(engine::Vector2Int midPoint, int scale) const {
  return mapGrid_->IsFootprintInside(midPoint, scale);
}

// On an empty grid with scale 3, (0, 0) fails because its footprint starts at (-1, -1). The
// one-step cells (0, 1) and (1, 0) fail too, then (0, 2), and (1, 1) is returned.
bool GameGrid::ScanGridForNewBuild(engine::Vector2Int midPoint, int scale, engine::Vector2Int& fixedMidPoint) const {
  const int size = MapGrid::Size;
  std::vector<bool> visited(static_cast<size_t>(size) * size, false);
  auto index = [size](engine::Vector2Int c) { return static_cast<size_t>(c.x) * size + static_cast<size_t>(c.y); };
  std::deque<engine::Vector2Int> queue{midPoint};
  // The wanted point counts as visited even off the grid; only in-grid
  // neighbours are ever queued, so it cannot come back.
  if (mapGrid_->IsInside(midPoint)) visited[index(midPoint)] = true;
  static constexpr engine::Vector2Int kSteps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  while (!queue.empty()) {
    engine::Vector2Int p = queue.front();
    queue.pop_front();
    if (mapGrid_->CanBuildableNodes(p, scale)) {
      fixedMidPoint = p;
      return true;
    }
    for (engine::Vector2Int step : kSteps) {
      engine::Vector2Int n = p + step;
      if (!mapGrid_->IsInside(n) || visited[index(n)]) continue;
      // Marked when queued rather than when taken out, so a cell reached from two neighbours is
      // queued once.
      visited[index(n)] = true;
      queue.push_back(n);
    }
  }
  fixedMidPoint = {0, 0};
  return false;
}

// The old grid is destroyed, so references taken earlier from GetMapGrid or GetMapNode dangle
// afterwards. The unit grid stays, and entries with a null kind are skipped.
void GameGrid::ReBuildGrid(
    const std::vector<std::pair<engine::Vector2Int, const Global::Data::BuildingTypeData*>>& buildings) {
  mapGrid_ = std::make_unique<MapGrid>();
  for (const auto& [midPoint, typeData] : buildings)
    if (typeData) BuildProcess(midPoint, *typeData);
}

}  // namespace InVillage::Map
