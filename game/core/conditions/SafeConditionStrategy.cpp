/*
 * Leaves the decision to AllPass: results of true, false, true give false, and the third condition
 * never runs.
 */
#include "game/core/conditions/SafeConditionStrategy.h"

namespace Core {

bool SafeConditionStrategy::EvaluateConditions(const std::vector<ConditionBase*>& conditions,
                                               const ConditionParameters& parameters) {
  return AllPass(conditions, parameters);
}

}  // namespace Core
