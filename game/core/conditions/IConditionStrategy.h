// The combination rule of a condition list, as a plain interface.
#pragma once

#include <vector>

#include "game/core/conditions/ConditionBase.h"

namespace Core {

class IConditionStrategy {
 public:
  virtual ~IConditionStrategy() = default;
  virtual bool EvaluateConditions(const std::vector<ConditionBase*>& conditions,
                                  const ConditionParameters& parameters) = 0;
};

}  // namespace Core
