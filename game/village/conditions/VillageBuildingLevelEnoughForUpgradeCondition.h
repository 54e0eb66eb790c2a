// Passes when the town hall's level reaches what the building's current level
// asks for (entry L - 1 of its table). The town hall is the first record with
// the hall's building id, wherever it stands in the map.
#pragma once

#include "game/village/conditions/VillageBuildingConditionBase.h"

namespace InVillage::Buildings {

class VillageBuildingLevelEnoughForUpgradeCondition final : public VillageBuildingConditionBase {
 public:
  bool Evaluate(const Core::ConditionParameters& parameters) override;

  // 0 without a town hall.
  int GetTownHallLevel() const;
  // `townHallLevelRequired` of entry level - 1; 0 for the hall itself, a
  // category without a table, or an entry past its end.
  int GetTownHallLevelRequirement(Global::Data::BuildingCategory category, int type, int level) const;
};

}  // namespace InVillage::Buildings
