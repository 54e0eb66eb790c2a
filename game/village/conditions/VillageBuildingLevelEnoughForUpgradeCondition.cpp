/*
 * Holds an upgrade back until the town hall is far enough along. Evaluate resolves the unique id
 * to a map record, then compares the hall's level with the requirement from the building's table;
 * an unknown id or record fails without a message.
 */
#include "game/village/conditions/VillageBuildingLevelEnoughForUpgradeCondition.h"

#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"

namespace InVillage::Buildings {

using namespace Global::Data;

bool VillageBuildingLevelEnoughForUpgradeCondition::Evaluate(const Core::ConditionParameters& parameters) {
  int uniqueId = 0;
  if (!UniqueIdOf(parameters, uniqueId)) return false;
  Building building;
  if (!FindBuilding(uniqueId, building)) return false;
  // With a requirement of 4 at entry 2, a level 3 building fails under a level 3 hall and passes
  // under a level 4 one. Missing values count as 0 on both sides, so a requirement of 0 passes
  // even without a hall.
  if (GetTownHallLevel() >= GetTownHallLevelRequirement(building.category, building.type, building.level)) return true;
  Notify(Notification::ConstNotificationMessages::YOUR_TOWN_HALL_LEVEL_IS_NOT_ENOUGH_FOR_BUILDING_UPGRADE);
  return false;
}

int VillageBuildingLevelEnoughForUpgradeCondition::GetTownHallLevel() const {
  if (!buildingDynamicDataProvider) return 0;
  const BuildingContentPtr hall = buildingDynamicDataProvider->BuildingMapData().GetHallData();
  return hall ? hall->commonContent.level : 0;
}

int VillageBuildingLevelEnoughForUpgradeCondition::GetTownHallLevelRequirement(BuildingCategory category, int type,
                                                                               int level) const {
  if (category == BuildingCategory::Hall) return 0;
  const BuildingCommonContentStaticData* current = CommonContentAt(category, type, level - 1);
  return current ? current->townHallLevelRequired : 0;
}

}  // namespace InVillage::Buildings
