// A button that opens a village panel: it raises the hub's open broadcast
// with its value and sends the menu click ("menu_click_" + the value's name
// in lower case) whether or not a panel listens.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace engine::ui {
class Button;
}

namespace InVillage {
class UIButtonActionManager;
}

namespace InGameUI {

class UIOpenPanelButton final : public engine::MonoBehaviour {
 public:
  void Construct(InVillage::UIButtonActionManager* actionManager);
  void ButtonOnClick();

  // Makes the button open that panel.
  static UIOpenPanelButton* AddTo(engine::ui::Button* button, InVillage::UIPanelEnum panelType);

  // Authored.
  InVillage::UIPanelEnum panelType = InVillage::UIPanelEnum::None;
  engine::ui::Button* button = nullptr;

 private:
  InVillage::UIButtonActionManager* _actionManager = nullptr;
  engine::Subscription _click;
};

}  // namespace InGameUI
