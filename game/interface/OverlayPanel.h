// Panels that follow a building on screen sit on their own overlay canvas,
// one per building. A canvas is laid out every frame while it is active, so a
// hidden panel takes its canvas down with it.
#pragma once

namespace engine {
class GameObject;
}

namespace InGameUI {

// Shows or hides `panel` and the canvas object it sits on.
void ShowOverlayPanel(engine::GameObject* panel, bool shown);

}  // namespace InGameUI
