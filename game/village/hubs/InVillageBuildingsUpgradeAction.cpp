/*
 * Turns one report of a started or finished upgrade into the hub's events, picking the specific
 * event by category and type.
 */
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"

#include "game/data/types/BuildingKinds.h"

namespace InVillage {

using Global::Data::BuildingArmy;
using Global::Data::BuildingCategory;

void InVillageBuildingsUpgradeAction::OnBuildingUpgradeEnd(BuildingCategory category, int type, int level) {
  // Raised for each finished upgrade and before the specific event, so general listeners have run
  // by then.
  OnBuildingUpgradeEndAction.Invoke(category, type, level);
  if (category == BuildingCategory::Hall) {
    OnTownHallUpgradeEnd.Invoke();
  } else if (category == BuildingCategory::Army && type == static_cast<int>(BuildingArmy::Laboratory)) {
    // The type number has meaning within its category, so the category is tested too.
    OnLaboratoryUpgradeEnd.Invoke();
  } else if (category == BuildingCategory::Army && type == static_cast<int>(BuildingArmy::Barracks)) {
    OnBarracksUpgradeEnd.Invoke(level);
  }
}

void InVillageBuildingsUpgradeAction::OnBuildingUpgradeStart(BuildingCategory category, int type) {
  if (category == BuildingCategory::Army && type == static_cast<int>(BuildingArmy::Laboratory))
    OnLaboratoryUpgradeStart.Invoke();
}

}  // namespace InVillage
