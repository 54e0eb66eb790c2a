// Steps that wait until given buildings have been built while they run. The
// scene subscribes them (EventListener, EventDeListener), typically from the
// step's OnPlayEvent and OnEndEvent. The counters are changed in place, so a
// second play sees what the first left.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "game/common/BuildingCategory.h"
#include "game/onboarding/visual/BaseVisualEvent.h"

namespace InVillage {
class InVillageBuildingsUpgradeAction;
}

namespace DynamicVisualEventSystem {

class BuildWaitVisualEventBase : public BaseVisualEvent {
 public:
  struct BuildCounter {
    // The kind's number within its category, as the build end reports it.
    int32_t buildingID = 0;
    int32_t buildingCategory = 0;
    // How many more constructions of the kind are awaited.
    int32_t buildCount = 0;
  };

  std::vector<BuildCounter> buildCounter;
  bool _isStateStarted = false;

  void Construct(InVillage::InVillageBuildingsUpgradeAction* upgradeActions) { _upgradeActions = upgradeActions; }
  void EventListener();
  void EventDeListener() { buildSubscription_.Reset(); }
  // Counts one construction end while the step runs; the step's wait ends
  // when every counter has reached 0.
  void FinishBuild(Global::Data::BuildingCategory category, int type);

  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override { _isStateStarted = false; }

 protected:
  BuildWaitVisualEventBase() = default;

 private:
  InVillage::InVillageBuildingsUpgradeAction* _upgradeActions = nullptr;
  engine::Subscription buildSubscription_;
};

class BubblePopUpWaitBuildVisualEventHandler : public BuildWaitVisualEventBase {};

class ButtonBuildWaitVisualEventHandler : public BuildWaitVisualEventBase {};

}  // namespace DynamicVisualEventSystem
