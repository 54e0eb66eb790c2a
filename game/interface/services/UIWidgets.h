// Small pieces the interface builds its placeholder screens from, until
// authored art and layouts exist.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace InGameUI {

// A coloured button of `size` at `at` (anchored position) with a centred label
// that takes no hits, in black or white, whichever reads better on `color`.
engine::ui::Button* MakeLabelledButton(engine::Transform* parent, const std::string& name, const std::string& label,
                                       engine::Vector2 size, engine::Vector2 at, engine::Color color);

// Panels that follow a building on screen sit on their own overlay canvas,
// one per building. A canvas is laid out every frame while it is active, so
// this shows or hides `panel` and the canvas object it sits on together.
void ShowOverlayPanel(engine::GameObject* panel, bool shown);

}  // namespace InGameUI
