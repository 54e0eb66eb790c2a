// Small pieces the interface builds its placeholder screens from, until
// authored art and layouts exist.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Component;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace InGameUI {

// The colours the placeholder panels share: a dark panel, light ink, and the
// gold of their buttons.
inline const engine::Color kPanelColor{0.1f, 0.1f, 0.12f, 1};
inline const engine::Color kPanelInk{0.95f, 0.95f, 0.95f, 1};
inline const engine::Color kPanelButton{0.9f, 0.75f, 0.3f, 1};

// A UI object of `size` at `at` (anchored position) under `parent`.
engine::GameObject* PlaceUIObject(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                                  engine::Vector2 at);

// A label in the panels' ink that takes no hits, in a rect of `rectSize` at `at`.
engine::ui::Text* MakeLabel(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                            engine::Vector2 rectSize, engine::Vector2 at,
                            engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);

// A coloured button of `size` at `at` (anchored position) with a centred label
// that takes no hits, in black or white, whichever reads better on `color`.
engine::ui::Button* MakeLabelledButton(engine::Transform* parent, const std::string& name, const std::string& label,
                                       engine::Vector2 size, engine::Vector2 at, engine::Color color);

// Pins a widget to a corner of its parent (corner (1, 1): the top right), its
// own corner there, `offset` away (e.g. (-12, -12) from the top right).
void PinToCorner(engine::Component* widget, engine::Vector2 corner, engine::Vector2 offset);

// Panels that follow a building on screen sit on their own overlay canvas,
// one per building. A canvas is laid out every frame while it is active, so
// this shows or hides `panel` and the canvas object it sits on together.
void ShowOverlayPanel(engine::GameObject* panel, bool shown);

// A time bar over a building: on its own overlay canvas under `parent`, a dark
// panel of `size` holding an inset fill of `fill` colour (an image that takes
// no hits; the caller makes it fill) and the time left in white over both.
// Made hidden.
struct TimeBar {
  engine::GameObject* panel = nullptr;
  engine::ui::Image* fill = nullptr;
  engine::ui::Text* text = nullptr;
};
TimeBar MakeTimeBar(engine::Transform* parent, const std::string& canvasName, const std::string& panelName,
                    engine::Vector2 size, engine::Color fill);

}  // namespace InGameUI
