/*
 * Leaves the decision to AllPass, so an empty list passes and the first failure ends the walk.
 */
#include "game/core/conditions/VillageUpgradeConditionStrategy.h"

namespace Core {

bool VillageUpgradeConditionStrategy::EvaluateConditions(const std::vector<ConditionBase*>& conditions,
                                                         const ConditionParameters& parameters) {
  return AllPass(conditions, parameters);
}

}  // namespace Core
