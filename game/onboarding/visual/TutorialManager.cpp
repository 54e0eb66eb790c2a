/*
 * Plays a scene's tutorial steps from a saved number. NextState only reads that number and starts
 * the step; the process-wide finish event is what advances it. Playing and advancing are therefore
 * separate, and NextState must be called again for the next step.
 */
#include "game/onboarding/visual/TutorialManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/onboarding/visual/TutorialStateData.h"

namespace DynamicVisualEventSystem {

void TutorialManager::OnEnable() {
  finishSubscription_ = DynamicVisualEventManager::FinishVisualEvent().Add(
      [this](DynamicVisualEventManager* manager) { OnFinishVisualEvent(manager); });
}

void TutorialManager::OnDisable() { finishSubscription_.Reset(); }

void TutorialManager::Start() { NextState(); }

void TutorialManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::V)) NextState();
}

void TutorialManager::NextState() {
  const int index = Global::TutorialStateData::StateIndex();
  // With three steps, finishing the last saves 3, which is outside the list, so nothing more
  // plays.
  if (index < 0 || index >= static_cast<int>(dynamicVisualEventManagers.size())) return;
  DynamicVisualEventManager* step = dynamicVisualEventManagers[static_cast<size_t>(index)];
  if (!step || step->IsPlaying()) return;
  step->VisualManagerPlay();
}

void TutorialManager::OnFinishVisualEvent(DynamicVisualEventManager* manager) {
  if (!manager) return;
  // Managers that are not in this list raise the same event, and they must not advance this
  // scene's number.
  if (std::find(dynamicVisualEventManagers.begin(), dynamicVisualEventManagers.end(), manager) ==
      dynamicVisualEventManagers.end())
    return;
  Global::TutorialStateData::SetStateIndex(Global::TutorialStateData::StateIndex() + 1);
}

}  // namespace DynamicVisualEventSystem
