// The combination rule of a condition list, as a data asset that a group
// names. Strategies walk the list in order and stop once the answer is
// settled, so later conditions (and their messages) do not run.
#pragma once

#include <vector>

#include "engine/platform/Assets.h"
#include "game/core/conditions/ConditionBase.h"

namespace Core {

class ConditionStrategyBase : public engine::ScriptableObject {
 public:
  virtual bool EvaluateConditions(const std::vector<ConditionBase*>& conditions,
                                  const ConditionParameters& parameters) = 0;

 protected:
  // True unless a condition fails; stops at the first failure.
  static bool AllPass(const std::vector<ConditionBase*>& conditions, const ConditionParameters& parameters);
  // False unless a condition passes; stops at the first pass.
  static bool AnyPasses(const std::vector<ConditionBase*>& conditions, const ConditionParameters& parameters);
};

}  // namespace Core
