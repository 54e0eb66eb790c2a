// The village's settings: a "Settings" button on the village canvas and the
// small panel it opens, holding the two volume sliders (AudioSettingsUI).
// The panel opens and closes as the Settings panel of the button-action hub,
// so the map takes no input while it is open and the action bar closes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Slider;
}  // namespace ui
}  // namespace engine

namespace InVillage {
class UIButtonActionManager;
}

namespace Scenes {

class VillageSettingsPanel final : public engine::MonoBehaviour {
 public:
  void Construct(InVillage::UIButtonActionManager* uiButtonActionManager);

  // Ask the hub to open, respectively close, the Settings panel.
  void Open();
  void Close();
  bool IsOpen() const;

  // Builds the button and the hidden panel under the canvas.
  static VillageSettingsPanel* CreateOn(engine::GameObject* canvas);

  engine::ui::Button* settingsButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  engine::GameObject* panel = nullptr;

 protected:
  void Awake() override;

 private:
  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  std::vector<engine::Subscription> _hubSubscriptions;
  std::vector<engine::Subscription> _buttonSubscriptions;
};

// Shows a slider's value as the filled part of its bar.
class SliderFill final : public engine::MonoBehaviour {
 public:
  engine::ui::Slider* slider = nullptr;
  engine::ui::Image* fill = nullptr;

 protected:
  void LateUpdate() override;
};

}  // namespace Scenes
