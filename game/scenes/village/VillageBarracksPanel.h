// The barracks panel of the village: seven unit buttons (name, level,
// housing, lock look and an "i"), the training queue under them with its
// army size, total time, gem finish and clear buttons, a close button, and
// the "Train Troops" button under the HUD that opens it once a
// barracks stands. Its components are injected with the scene.
#pragma once

namespace engine {
class GameObject;
}

namespace InGameUI {
class UIBarackCreatePanelController;
class UIBarracksPanelManager;
}  // namespace InGameUI

namespace Scenes {

struct VillageBarracksPanel {
  InGameUI::UIBarracksPanelManager* manager = nullptr;
  InGameUI::UIBarackCreatePanelController* queue = nullptr;

  // Lays the panel out for `manager` when given (else for a new one).
  static VillageBarracksPanel CreateOn(engine::GameObject* canvas, InGameUI::UIBarracksPanelManager* manager = nullptr);
};

}  // namespace Scenes
