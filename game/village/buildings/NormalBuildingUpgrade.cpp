/*
 * Starts an upgrade only when the record exists, none is running, and the condition check both
 * completes and passes.
 */
#include "game/village/buildings/NormalBuildingUpgrade.h"

#include "game/village/buildings/BuildingSharedData.h"

namespace InVillage::Buildings {

void NormalBuildingUpgrade::OnUpgradeStart() {
  if (IsInUpgradeProcess || !SharedData() || !SharedData()->DynamicData) return;
  bool passed = false;
  if (!EvaluateConditions(passed) || !passed) return;
  OnUpgrade();
}

}  // namespace InVillage::Buildings
