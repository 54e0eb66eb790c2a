/*
 * Every evaluation ends in an exception before a result exists, whatever parameters are passed in.
 */
#include "game/village/conditions/VillageBuildingLevelCondition.h"

#include "engine/core/Errors.h"

namespace InVillage::Buildings {

bool VillageBuildingLevelCondition::Evaluate(const Core::ConditionParameters&) {
  throw engine::InvalidOperationError("The method or operation is not implemented.");
}

}  // namespace InVillage::Buildings
