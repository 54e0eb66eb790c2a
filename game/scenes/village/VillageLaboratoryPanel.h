// The village's laboratory panel (opened by the laboratory's bar button) and
// the soldier information panel.
#pragma once

namespace engine {
class GameObject;
}

namespace Scenes {

struct VillageLaboratoryPanel {
  // Builds both panels under the canvas around the scene's laboratory panel
  // manager (the one the installer binds), or a new one when the scene has none.
  static void CreateOn(engine::GameObject* canvas);
};

}  // namespace Scenes
