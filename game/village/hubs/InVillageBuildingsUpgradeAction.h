// The village's hub of construction and upgrade news: the building parts
// raise it, the interface, the army buildings and onboarding listen. One
// instance per village scene. Listeners run in the order they were added.
#pragma once

#include "engine/core/Event.h"
#include "game/common/BuildingCategory.h"

namespace InVillage {

class InVillageBuildingsUpgradeAction {
 public:
  // The new level.
  engine::Event<int> OnBarracksUpgradeEnd;
  engine::Event<> OnLaboratoryUpgradeEnd;
  engine::Event<> OnLaboratoryUpgradeStart;
  engine::Event<> OnTownHallUpgradeEnd;
  // Category, type and the new level, for every building.
  engine::Event<Global::Data::BuildingCategory, int, int> OnBuildingUpgradeEndAction;
  engine::Event<Global::Data::BuildingCategory, int> OnBuildingBuildEndAction;
  engine::Event<Global::Data::BuildingCategory, int> OnBuildingUpgradeCancelAction;
  // The building's unique id.
  engine::Event<int> OnBuildingGemEndAction;

  // Raises OnBuildingUpgradeEndAction, then the hall's, the laboratory's
  // (Army 2) or the barracks' (Army 0) own end.
  void OnBuildingUpgradeEnd(Global::Data::BuildingCategory category, int type, int level);
  // Raises OnLaboratoryUpgradeStart for the laboratory; nothing for others.
  void OnBuildingUpgradeStart(Global::Data::BuildingCategory category, int type);
};

}  // namespace InVillage
