/*
 * Shows the spotlight for one step and closes it when that step is done. The provider's event
 * drives the showing and PassState the closing, both behind the same test, so many of these
 * objects can listen at once and only those with the active number react.
 */
#include "game/onboarding/TutorialObject.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/TutorialOverlayAccess.h"

namespace Global::Tutorial {

bool TutorialObject::IsActiveState() const {
  if (!tutorialDataProvider) return false;
  const TutorialState* active = tutorialDataProvider->GetActiveState();
  return active && active->index == stateIndex;
}

void TutorialObject::OnEnable() {
  if (tutorialDataProvider)
    _stateChange = tutorialDataProvider->OnStateChange().Add([this] { OnStateChangeHandler(); });
}

void TutorialObject::OnDisable() { _stateChange.Reset(); }

void TutorialObject::OnStateChangeHandler() {
  if (!IsActiveState()) return;
  OverlaySetMaskItems(target, image ? image->sprite : nullptr, size, offset, follow);
}

void TutorialObject::PassState() {
  if (!IsActiveState()) return;
  // Closed first: the step change below may open the next step's spotlight.
  OverlayClose();
  // The provider cannot be null here, since IsActiveState is false without one.
  tutorialDataProvider->PassState();
}

}  // namespace Global::Tutorial
