/*
 * Owns the data handlers and ends their subscriptions on disable and again on destruction.
 * Disposed handlers stay in the list, and enabling does not subscribe them anew.
 */
#include "game/village/values/DataHandlerRegistry.h"

#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/values/BuildingUpgradeDataHandler.h"

namespace DataSystem {

DataHandlerRegistry::DataHandlerRegistry() = default;
DataHandlerRegistry::~DataHandlerRegistry() {
  for (auto& handler : _handlers) handler->Dispose();
}

void DataHandlerRegistry::Initialize(InVillage::InVillageBuildingsUpgradeAction* upgradeAction) {
  _upgradeAction = upgradeAction;
  // Needs both hub and counter; each call appends another handler, so call it once.
  if (upgradeAction && buildingUpgradeData)
    _handlers.push_back(std::make_unique<BuildingUpgradeDataHandler>(upgradeAction, buildingUpgradeData));
}

void DataHandlerRegistry::OnDisable() {
  for (auto& handler : _handlers) handler->Dispose();
}

}  // namespace DataSystem
