// The village's settings: a "Settings" button on the village canvas and the
// small panel it opens, holding the two volume sliders (AudioSettingsUI).
// The panel is the Settings panel of the button-action hub: the button opens
// it through the hub, so the map takes no input while it is open and the
// action bar closes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/interface/UIPanelActivateControllerBase.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Slider;
}  // namespace ui
}  // namespace engine

namespace Scenes {

class VillageSettingsPanel final : public InGameUI::UIPanelActivateControllerBase {
 public:
  // Ask the hub to open, respectively close, the Settings panel.
  void Open();
  void Close();
  bool IsOpen() const;

  // Builds the button and the hidden panel under the canvas.
  static VillageSettingsPanel* CreateOn(engine::GameObject* canvas);

  engine::ui::Button* settingsButton = nullptr;
  engine::ui::Button* closeButton = nullptr;

 protected:
  void Awake() override;
  void OnOpenPanel() override {}
  void OnClosePanel() override {}

 private:
  engine::Subscription _closeClick;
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
