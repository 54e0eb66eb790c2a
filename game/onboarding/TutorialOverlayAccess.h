// The onboarding's calls on the scene's spotlight overlay; each does nothing
// when the scene has none.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Sprite;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Global::Tutorial {

bool OverlayExists();
void OverlaySetMaskItems(engine::ui::RectTransform* target, engine::Sprite* sprite, engine::Vector2 size,
                         engine::Vector2 offset, bool follow);
void OverlayClose();

}  // namespace Global::Tutorial
