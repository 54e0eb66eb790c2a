/*
 * Leaves the decision to AnyPasses: results of false, true, false give true, and the third
 * condition never runs.
 */
#include "game/core/conditions/UnsafeConditionStrategy.h"

namespace Core {

bool UnsafeConditionStrategy::EvaluateConditions(const std::vector<ConditionBase*>& conditions,
                                                 const ConditionParameters& parameters) {
  return AnyPasses(conditions, parameters);
}

}  // namespace Core
