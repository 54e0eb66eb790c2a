#include "game/village/walls/VillageAutoWallCreator.h"

#include "game/common/BuildingCategory.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/interface/services/INewBuildButton.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/map/GameGrid.h"

namespace InVillage::Buildings {

void VillageAutoWallCreator::Construct(Map::GameGrid* gameGrid, MapInputAction* mapInputAction) {
  _gameGrid = gameGrid;
  _mapInputAction = mapInputAction;
  completeBuildingListener_.Reset();
  if (!_mapInputAction) return;
  completeBuildingListener_ = _mapInputAction->OnCompleteBuilding.Add(
      [this](Global::Data::BuildingContentPtr record) { OnCompleteBuildingHandler(record); });
}

void VillageAutoWallCreator::OnCompleteBuildingHandler(const Global::Data::BuildingContentPtr& record) {
  if (!record || !_gameGrid) return;
  int category = 0;
  int type = 0;
  Core::BuildingIdGenerator::GetBuildingType(record->commonContent.buildingId, category, type);
  if (category != static_cast<int>(Global::Data::BuildingCategory::Wall)) return;
  // The search starts on the new wall's own cell, now taken: its first free
  // neighbour (up, right, down, left) or the nearest free cell beyond.
  engine::Vector2Int free;
  if (!_gameGrid->ScanGridForNewBuild(record->commonContent.GetMidPoint(), 1, free)) return;
  if (buttonManager) buttonManager->BuildManuelBuilding(free);
}

}  // namespace InVillage::Buildings
