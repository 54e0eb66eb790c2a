#include "game/village/buildings/BaseBuildingUpgrade.h"

#include "game/core/timers/TimerCounter.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InVillage::Buildings {

BaseBuildingUpgrade::BaseBuildingUpgrade() = default;
BaseBuildingUpgrade::~BaseBuildingUpgrade() = default;

// The shared data's link is set only by the load and the completion.
void BaseBuildingUpgrade::BuildInitialize(engine::Vector2Int) {}

void BaseBuildingUpgrade::LoadInitialize(engine::Vector2Int) {
  if (SharedData()) SharedData()->BuildingUpgrade = this;
}

void BaseBuildingUpgrade::OnCompleteBuild() {
  if (SharedData()) SharedData()->BuildingUpgrade = this;
}

Global::Data::BuildingCommonContentStaticData BaseBuildingUpgrade::NextLevelCommonContentStaticData() const {
  return SharedData() ? SharedData()->GetNextLevelCommonStaticData() : Global::Data::BuildingCommonContentStaticData{};
}

void BaseBuildingUpgrade::OnDestroy() {
  if (_buildingUpgradeTimerCounter) _buildingUpgradeTimerCounter->Dispose();
  _buildingUpgradeTimerCounter.reset();
  if (SharedData() && SharedData()->BuildingUpgrade == this) SharedData()->BuildingUpgrade = nullptr;
}

}  // namespace InVillage::Buildings
