// Passes while the building is below the last level of its table. A building
// without a table (decoration, obstacle, onboarding, huts) never passes. An
// unknown request (no int id, no such record) passes: it is not this
// condition's to refuse.
#pragma once

#include "game/village/conditions/VillageBuildingConditionBase.h"

namespace InVillage::Buildings {

class VillageMaxLevelCondition final : public VillageBuildingConditionBase {
 public:
  bool Evaluate(const Core::ConditionParameters& parameters) override;

  // The number of entries of the kind's level table; 0 without one.
  int GetMaxLevelByType(int category, int type) const;
};

}  // namespace InVillage::Buildings
