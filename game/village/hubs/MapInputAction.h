// The village's map input hub: callback fields for pointer events on the
// grid, the placement, move and completion of buildings, and camera
// requests. No logic and no state; one instance per scene (the battle binds
// its own). Listeners are called in the order they were added; raising a
// field without listeners does nothing. Scene components remove their
// listeners when they are disabled or destroyed.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"

namespace InVillage::Buildings {
class BuildingSharedData;
}

namespace InVillage {

class MapInputAction {
 public:
  using Cell = engine::Vector2Int;
  using Record = Global::Data::BuildingContentPtr;

  engine::Event<Cell> OnSelectNode;
  engine::Event<Cell> OnHoldingBegin;
  engine::Event<Cell> OnHoldingAndMoving;
  engine::Event<Cell> OnHoldingDone;
  engine::Event<> OnSelectedEmptyNode;
  // Building-kind id and the wanted cell.
  engine::Event<int, Cell> OnPointerDownEventForBuild;
  engine::Event<Cell> OnUpdateMoveBuildingToInput;
  engine::Event<> OnCompleteMoveBuildingToInput;
  engine::Event<Buildings::BuildingSharedData*, Cell> OnSpawnNewBuilding;
  engine::Event<> OnCancelBuildingBuild;
  engine::Event<Cell> OnRemoveBuilding;
  engine::Event<Record> OnCompleteNewBuildBuilding;
  engine::Event<Record> OnCompleteTransportBuildingToData;
  engine::Event<Cell> OnStartWallMove;
  engine::Event<Cell> OnEndWallMove;
  engine::Event<Record> OnCompleteBuilding;
  engine::Event<float> OnZoomCamera;
  // A screen-space delta.
  engine::Event<float, float> OnMoveCamera;
  engine::Event<bool> OnHoldInput;
  // The instance id of the world object hit.
  engine::Event<int> OnClickSceneObject;
  // The instance id of the UI element hit.
  engine::Event<int> OnClickUI;
  engine::Event<> OnFreeCamera;
};

}  // namespace InVillage
