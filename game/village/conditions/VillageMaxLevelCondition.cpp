/*
 * Refuses an upgrade once a building's level has reached the number of entries in its level table.
 * Requests that cannot be resolved to a record pass before any table is read.
 */
#include "game/village/conditions/VillageMaxLevelCondition.h"

#include "game/core/notifications/ConstNotificationMessages.h"

namespace InVillage::Buildings {

bool VillageMaxLevelCondition::Evaluate(const Core::ConditionParameters& parameters) {
  int uniqueId = 0;
  if (!UniqueIdOf(parameters, uniqueId)) return true;
  Building building;
  if (!FindBuilding(uniqueId, building)) return true;
  // With 5 entries, level 4 passes and level 5 is refused. A count of 0 refuses a building at
  // level 0 as well, with the same message.
  if (building.level < GetMaxLevelByType(static_cast<int>(building.category), building.type)) return true;
  Notify(Notification::ConstNotificationMessages::THIS_BUILDING_IS_MAX_LEVEL);
  return false;
}

int VillageMaxLevelCondition::GetMaxLevelByType(int category, int type) const {
  return LevelCount(static_cast<Global::Data::BuildingCategory>(category), type);
}

}  // namespace InVillage::Buildings
