// The village's army camp panel: the housed soldiers by kind, the army size
// and the army edit, opened from an army camp's "Army" entry of the action bar.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace InGameUI {
class UIArmyCampPanelController;
}

namespace Scenes {

// The panel's close button.
class VillageArmyCampPanelClose final : public engine::MonoBehaviour {
 public:
  InGameUI::UIArmyCampPanelController* controller = nullptr;
  engine::ui::Button* closeButton = nullptr;

 protected:
  void Awake() override;

 private:
  engine::Subscription _click;
};

struct VillageArmyCampPanel {
  // Builds the hidden panel under the canvas and hands its parts to the
  // scene's panel controller; registers the entry template.
  static engine::GameObject* CreateOn(engine::GameObject* canvas);
};

}  // namespace Scenes
