// The per-building event set: the callbacks through which a building's parts
// talk to each other. Every field starts empty; parts add their handlers in
// their life steps and remove them when they are disabled or destroyed.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace InVillage::Buildings {

class BuildingEventData {
 public:
  using Cell = engine::Vector2Int;

  engine::Event<> OnCompleteBuildProcess;
  engine::Event<Cell> OnMoveBegin;
  engine::Event<Cell> OnMoving;
  engine::Event<> OnMoveEnd;
  engine::Event<> OnCanceledBuildFromBuilding;
  // The cell before and after the move.
  engine::Event<Cell, Cell> OnChangedBuildingTransportForInGame;
  // Seconds left.
  engine::Event<int> OnUpgradeLeftTime;
  // Total seconds and seconds left.
  engine::Event<int, int> OnBuildUpgradeStartForTimer;
  engine::Event<> OnBuildUpgradeStart;
  engine::Event<> OnBuildUpgradeEnd;
  engine::Event<> OnBuildingUpgradeCancel;
  engine::Event<> OnHoldingIdle;
  engine::Event<> OnCollect;
  engine::Event<bool> OnSelected;
  engine::Event<> OnHoldingBegin;
};

}  // namespace InVillage::Buildings
