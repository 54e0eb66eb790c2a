/*
 * Passes an evaluation on to the callback of a weakly held condition group.
 */
#include "game/core/conditions/ConditionEvaluator.h"

namespace Core {

ConditionEvaluator::ConditionEvaluator(ConditionGroup* conditionGroup) : _conditionGroup(conditionGroup) {}

bool ConditionEvaluator::Evaluate(const ConditionParameters& parameters) const {
  ConditionGroup* group = _conditionGroup.get();
  // The callback is empty until the group's OnEnable has run, and calling an empty std::function
  // throws.
  if (!group || !group->conditionGroupEvent) return false;
  return group->conditionGroupEvent(parameters);
}

}  // namespace Core
