// Every condition must pass: false at the first failure, true for an empty list.
#pragma once

#include "game/core/conditions/ConditionStrategyBase.h"

namespace Core {

class SafeConditionStrategy final : public ConditionStrategyBase {
 public:
  bool EvaluateConditions(const std::vector<ConditionBase*>& conditions,
                          const ConditionParameters& parameters) override;
};

}  // namespace Core
