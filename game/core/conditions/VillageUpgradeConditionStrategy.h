// The village upgrade groups' rule: the same as the safe strategy, as its own asset type.
#pragma once

#include "game/core/conditions/ConditionStrategyBase.h"

namespace Core {

class VillageUpgradeConditionStrategy final : public ConditionStrategyBase {
 public:
  bool EvaluateConditions(const std::vector<ConditionBase*>& conditions,
                          const ConditionParameters& parameters) override;
};

}  // namespace Core
