// What the battle scene holds until the battle comes: the opponent's generator
// (which takes the versus panel out) and a "Back to village" button,
// which loads the village behind the cloud curtain (once; later clicks do
// nothing).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

namespace Core {
class SceneLoader;
}

namespace Scenes {

class WarZoneStandIn final : public engine::MonoBehaviour {
 public:
  void Construct(Core::SceneLoader* sceneLoader);
  void BackToVillage();

  // Builds the canvas with the button and the component on it, while the
  // battle scene builds.
  static WarZoneStandIn* Create();

  engine::ui::Button* backButton = nullptr;

 private:
  Core::SceneLoader* _sceneLoader = nullptr;
  bool _isBackInProgress = false;
  engine::Subscription _backClick;
};

}  // namespace Scenes
