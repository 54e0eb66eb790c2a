// One condition must pass: true at the first pass, false for an empty list.
#pragma once

#include "game/core/conditions/ConditionStrategyBase.h"

namespace Core {

class UnsafeConditionStrategy final : public ConditionStrategyBase {
 public:
  bool EvaluateConditions(const std::vector<ConditionBase*>& conditions,
                          const ConditionParameters& parameters) override;
};

}  // namespace Core
