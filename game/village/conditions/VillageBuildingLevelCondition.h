// A condition asset kept for authoring only: its evaluation throws, so no
// group may list it.
#pragma once

#include "game/core/conditions/ConditionBase.h"

namespace InVillage::Buildings {

class VillageBuildingLevelCondition final : public Core::ConditionBase {
 public:
  // Throws engine::InvalidOperationError.
  bool Evaluate(const Core::ConditionParameters& parameters) override;
};

}  // namespace InVillage::Buildings
