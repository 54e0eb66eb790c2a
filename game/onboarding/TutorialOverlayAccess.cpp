/*
 * Forwards the spotlight calls to the overlay's current instance. The instance is looked up on
 * each call and not stored, so callers keep no overlay pointer and need not include its class.
 */
#include "game/onboarding/TutorialOverlayAccess.h"

#include "game/onboarding/spotlight/TutorialOverlay.h"

namespace Global::Tutorial {

bool OverlayExists() { return TutorialOverlay::Instance() != nullptr; }

void OverlaySetMaskItems(engine::ui::RectTransform* target, engine::Sprite* sprite, engine::Vector2 size,
                         engine::Vector2 offset, bool follow) {
  if (TutorialOverlay* overlay = TutorialOverlay::Instance())
    overlay->SetMaskItems(target, sprite, size, offset, follow);
}

void OverlayClose() {
  if (TutorialOverlay* overlay = TutorialOverlay::Instance()) overlay->Close();
}

}  // namespace Global::Tutorial
