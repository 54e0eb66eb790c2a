// A health bar fed by a health source: the first update shows the bar (its
// canvas and parent display), and each one sets the fill, anything at or
// below 0 as empty.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace WarZone {

class IHealthValueController;
class UIImageFillerWarZone;

class HealthUiDisplayHandler : public engine::MonoBehaviour {
 public:
  // Listens to the source for this component's life (a new source replaces it).
  void Initialized(IHealthValueController* healthValueController);
  void HandleOnHealthValueUpdated(float division);

  // Authored.
  engine::ui::Canvas* _canvas = nullptr;
  UIImageFillerWarZone* _healthImage = nullptr;
  engine::GameObject* _parentHealthCanvas = nullptr;

 private:
  IHealthValueController* _healthValueController = nullptr;
  engine::Subscription _subscription;
};

}  // namespace WarZone
