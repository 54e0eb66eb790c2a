/*
 * Gates the hall's upgrade on a flag that arrives over the event bus. Handle stores the flag while
 * the component is enabled, and OnUpgradeStart reads it after running the conditions.
 */
#include "game/village/buildings/TownHallBuildingUpgrade.h"

#include "game/core/events/EventBusProvider.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InVillage::Buildings {

void TownHallBuildingUpgrade::OnEnable() {
  Events::EventBusProvider::Instance().Subscribe<Events::InVillageBuildingUpgradeEvent>(this);
}

void TownHallBuildingUpgrade::OnDisable() {
  Events::EventBusProvider::Instance().UnSubscribe<Events::InVillageBuildingUpgradeEvent>(this);
}

void TownHallBuildingUpgrade::Handle(Events::InVillageBuildingUpgradeEvent& event) {
  _hasRequirement = event.ConditionResult.HasRequirements;
}

void TownHallBuildingUpgrade::OnUpgradeStart() {
  BuildingSharedData* shared = SharedData();
  // A second request would pay and send a builder again.
  if (IsInUpgradeProcess || !shared || !shared->DynamicData) return;
  const auto& levels = shared->StaticTables().hallBuildingStaticData.hallBuildingLevelContent;
  // With 10 level rows, a hall at level 10 stops here, before any condition runs.
  if (shared->DynamicData->commonContent.level >= static_cast<int>(levels.size())) return;
  bool passed = false;
  // EvaluateConditions has to come first, because the event raised during it refreshes
  // _hasRequirement. The message below depends on the flag alone, so it also shows when a
  // condition failed.
  if (EvaluateConditions(passed) && passed && !_hasRequirement) OnUpgrade();
  if (_hasRequirement) Notify(Notification::ConstNotificationMessages::YOU_HAVE_BUILD_ALL_BUILDING);
}

}  // namespace InVillage::Buildings
