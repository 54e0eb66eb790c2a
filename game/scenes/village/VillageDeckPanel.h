// The village's deck and battle controls: the Deck page, a "Deck" button that
// opens it and a "Battle" button, both in the bottom-left corner, and the
// deck-control popup the battle button opens while the deck is short.
#pragma once

#include "engine/core/Event.h"
#include "game/interface/UIPanelActivateControllerBase.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace InGameUI {
class UIOpenPanelButton;
}

namespace Scenes {

// The popup: why no battle started, with a way to the Deck page and a close.
class VillageDeckControlPopup final : public InGameUI::UIPanelActivateControllerBase {
 public:
  engine::ui::Button* deckButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  // Opens the Deck page; it has no button of its own, the popup clicks it
  // once it has closed itself (a close after the open would free the map).
  InGameUI::UIOpenPanelButton* deckOpener = nullptr;

 protected:
  void Awake() override;
  void OnOpenPanel() override {}
  void OnClosePanel() override {}

 private:
  engine::Subscription _deckClick;
  engine::Subscription _closeClick;
};

struct VillageDeckPanel {
  // Builds the page, the popup and the two buttons under the canvas; gives
  // the object that holds the two buttons.
  static engine::GameObject* CreateOn(engine::GameObject* canvas);
};

}  // namespace Scenes
