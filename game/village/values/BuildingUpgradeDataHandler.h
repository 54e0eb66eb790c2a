// Counts finished building upgrades: each upgrade end of the hub, whatever
// the building, adds 1 to the counter, until disposed.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "game/online/data/IData.h"
#include "game/online/data/IDataHandler.h"

namespace InVillage {
class InVillageBuildingsUpgradeAction;
}

namespace DataSystem {

class BuildingUpgradeDataHandler final : public BaseDataHandler {
 public:
  BuildingUpgradeDataHandler(InVillage::InVillageBuildingsUpgradeAction* upgradeActions,
                             IData<int32_t>* buildingUpgradeData);
  ~BuildingUpgradeDataHandler() override;

  void Dispose() override;

 private:
  InVillage::InVillageBuildingsUpgradeAction* _upgradeActions;
  IData<int32_t>* _buildingUpgradeData;
  engine::Subscription _upgradeEnd;
};

}  // namespace DataSystem
