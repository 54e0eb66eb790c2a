/*
 * Holds the two list walks that strategies share; both dereference entries unchecked, so the list
 * must contain no null.
 */
#include "game/core/conditions/ConditionStrategyBase.h"

namespace Core {

bool ConditionStrategyBase::AllPass(const std::vector<ConditionBase*>& conditions,
                                    const ConditionParameters& parameters) {
  for (ConditionBase* condition : conditions)
    if (!condition->Evaluate(parameters)) return false;
  // An empty list also ends here and passes.
  return true;
}

bool ConditionStrategyBase::AnyPasses(const std::vector<ConditionBase*>& conditions,
                                      const ConditionParameters& parameters) {
  for (ConditionBase* condition : conditions)
    if (condition->Evaluate(parameters)) return true;
  // An empty list also ends here and fails.
  return false;
}

}  // namespace Core
