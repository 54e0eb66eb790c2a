#include "game/onboarding/TutorialOverlayAccess.h"

namespace Global::Tutorial {

bool OverlayExists() { return false; }

void OverlaySetMaskItems(engine::ui::RectTransform* target, engine::Sprite* sprite, engine::Vector2 size,
                         engine::Vector2 offset, bool follow) {
  (void)target;
  (void)sprite;
  (void)size;
  (void)offset;
  (void)follow;
}

void OverlayClose() {}

}  // namespace Global::Tutorial
