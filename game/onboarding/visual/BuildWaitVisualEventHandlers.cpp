/*
 * Keeps a tutorial step waiting until its listed buildings are finished. OnStart registers the
 * step's ID, the upgrade hub's build-end event feeds FinishBuild, and removing that ID releases
 * the wait. Construct must supply the hub before EventListener is called.
 */
#include "game/onboarding/visual/BuildWaitVisualEventHandlers.h"

#include "engine/core/Errors.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"

namespace DynamicVisualEventSystem {

void BuildWaitVisualEventBase::EventListener() {
  if (!_upgradeActions) throw engine::InvalidOperationError("The build-wait step has no upgrade hub");
  buildSubscription_ = _upgradeActions->OnBuildingBuildEndAction.Add(
      [this](Global::Data::BuildingCategory category, int type) { FinishBuild(category, type); });
}

void BuildWaitVisualEventBase::OnStart() {
  _isStateStarted = true;
  AddID(GetInstanceID());
}

void BuildWaitVisualEventBase::FinishBuild(Global::Data::BuildingCategory category, int type) {
  // The subscription is independent of the run, so constructions ending before OnStart or after
  // OnEnd must not count.
  if (!_isStateStarted) return;
  const int32_t categoryValue = static_cast<int32_t>(category);
  for (size_t i = 0; i < buildCounter.size(); ++i) {
    BuildCounter& counter = buildCounter[i];
    if (counter.buildingCategory != categoryValue || counter.buildingID != type) continue;
    // With buildCount 2, the first matching end leaves 1 and the second erases the entry.
    --counter.buildCount;
    if (counter.buildCount <= 0) {
      buildCounter.erase(buildCounter.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  if (buildCounter.empty()) RemoveID(GetInstanceID());
}

}  // namespace DynamicVisualEventSystem
