// The village's Shop: a "Shop" button at the top right, left of Settings, and
// the full-screen panel it opens, with its three pages (Shop, Treasure,
// Offers). The shop page is an empty container ("ShopPage") that the build
// menu fills; the treasure page scrolls sideways between the gem offers and
// the storage fills; the offers page holds the store packs.
// The panel is the Shop panel of the button-action hub. While it shows, the
// village's own widgets it covers (`covered`: the HUD, the corner buttons)
// fade out and let clicks through (they stay enabled, so they keep following
// the village), and nothing is drawn under it that the player cannot read.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/interface/UIPanelActivateControllerBase.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class CanvasGroup;
}  // namespace ui
}  // namespace engine

namespace Scenes {

class VillageShopPanel final : public InGameUI::UIPanelActivateControllerBase {
 public:
  // Ask the hub to open, respectively close, the Shop panel.
  void Open();
  void Close();
  bool IsOpen() const;

  // Builds the button and the hidden panel under the canvas.
  static VillageShopPanel* CreateOn(engine::GameObject* canvas);

  engine::ui::Button* shopButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  // The page the build menu fills.
  engine::Transform* shopPage = nullptr;
  std::vector<engine::ui::CanvasGroup*> covered;
  // Adds the object's group (made when missing) to `covered`.
  void Cover(engine::GameObject* go);

 protected:
  void Awake() override;
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  void SetCoveredShown(bool shown);

  engine::Subscription _closeClick;
};

}  // namespace Scenes
