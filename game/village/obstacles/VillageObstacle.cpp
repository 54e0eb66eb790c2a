/*
 * Marks an obstacle's footprint on the village grid and switches its ground plate on and off with
 * the move events of its shared data. Both initialisers rely on the grid and hub handed over by
 * Construct, and a step whose collaborator is null is skipped. The event handles live from Start,
 * or a later enable, until the next disable.
 */
#include "game/village/obstacles/VillageObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/map/GameGrid.h"

namespace InVillage::Buildings {

void VillageObstacle::Construct(Map::GameGrid* gameGrid, MapInputAction* mapInputAction) {
  _gameGrid = gameGrid;
  _mapInputAction = mapInputAction;
}

void VillageObstacle::BuildInitialize(engine::Vector2Int cell) {
  BuildingSharedData* shared = SharedData();
  if (!shared || !shared->TypeData) return;
  // The grid is marked and the cell written into the record before the hub event goes out, so its
  // listeners see the final position. The cell's y becomes positionZ: cell (5, 8) is stored as X
  // 5, Z 8.
  if (_gameGrid) _gameGrid->BuildProcess(cell, *shared->TypeData);
  if (shared->DynamicData) {
    shared->DynamicData->commonContent.positionX = cell.x;
    shared->DynamicData->commonContent.positionZ = cell.y;
  }
  if (_mapInputAction) _mapInputAction->OnCompleteNewBuildBuilding.Invoke(shared->DynamicData);
  if (shared->VillageBuilding) shared->VillageBuilding->OnCompleteBuild();
}

void VillageObstacle::LoadInitialize(engine::Vector2Int cell) {
  if (_gameGrid && SharedData() && SharedData()->TypeData) _gameGrid->BuildProcess(cell, *SharedData()->TypeData);
}

void VillageObstacle::Start() {
  started_ = true;
  Subscribe();
}

void VillageObstacle::OnEnable() {
  // An enable before Start does nothing here, as Start subscribes by itself; this branch serves an
  // enable that follows a disable.
  if (started_) Subscribe();
}

void VillageObstacle::OnDisable() { Unsubscribe(); }

void VillageObstacle::Subscribe() {
  // The flag keeps a repeated call from adding the handlers twice.
  if (subscribed_ || !SharedData()) return;
  auto& events = SharedData()->EventData;
  _subscriptions.push_back(events.OnMoveBegin.Add([this](engine::Vector2Int) { ShowPlate(true); }));
  _subscriptions.push_back(events.OnMoving.Add([](engine::Vector2Int) {}));
  _subscriptions.push_back(events.OnMoveEnd.Add([this] { ShowPlate(false); }));
  subscribed_ = true;
}

void VillageObstacle::Unsubscribe() {
  _subscriptions.clear();
  subscribed_ = false;
}

void VillageObstacle::ShowPlate(bool show) {
  if (!highlightGround) return;
  if (show) highlightGround->color = trueColor;
  highlightGround->gameObject()->SetActive(show);
}

}  // namespace InVillage::Buildings
