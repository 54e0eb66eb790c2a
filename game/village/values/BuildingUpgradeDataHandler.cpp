/*
 * Ties the hub's upgrade-end event to a counter through one subscription, made in the constructor
 * and held as a member. The event's arguments are ignored, and a null hub leaves the handler idle.
 */
#include "game/village/values/BuildingUpgradeDataHandler.h"

#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"

namespace DataSystem {

BuildingUpgradeDataHandler::BuildingUpgradeDataHandler(InVillage::InVillageBuildingsUpgradeAction* upgradeActions,
                                                       IData<int32_t>* buildingUpgradeData)
    : _upgradeActions(upgradeActions), _buildingUpgradeData(buildingUpgradeData) {
  if (!_upgradeActions) return;
  // The callback captures this, so the subscription must not outlive the handler.
  _upgradeEnd = _upgradeActions->OnBuildingUpgradeEndAction.Add([this](Global::Data::BuildingCategory, int, int) {
    if (_buildingUpgradeData) _buildingUpgradeData->Increase(1);
  });
}

BuildingUpgradeDataHandler::~BuildingUpgradeDataHandler() = default;

void BuildingUpgradeDataHandler::Dispose() { _upgradeEnd.Reset(); }

}  // namespace DataSystem
