// A scene's visual-event tutorial: its steps in order, the step to play kept
// in the device preferences under the scene's name (Global::TutorialStateData).
// A step that finishes raises the saved number; the scene binds NextState
// (to a step's OnEndEvent, say) to play the following one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/onboarding/visual/DynamicVisualEventManager.h"

namespace DynamicVisualEventSystem {

class TutorialManager : public engine::MonoBehaviour {
 public:
  // The position is the step number.
  std::vector<DynamicVisualEventManager*> dynamicVisualEventManagers;
  inline static int32_t currentBuildingID = -1;

  // Plays the saved step. Nothing outside the list, and never a step that is
  // still playing: a step skipped by its own read checker whose end calls
  // this again would otherwise start itself for ever.
  void NextState();
  void UpdateBuildingID(int buildingID) { currentBuildingID = buildingID; }
  // Raises the saved number when the finished manager is one of the steps.
  void OnFinishVisualEvent(DynamicVisualEventManager* manager);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // The V key replays the saved step (when it is not playing).
  void Update() override;

 private:
  engine::Subscription finishSubscription_;
};

}  // namespace DynamicVisualEventSystem
