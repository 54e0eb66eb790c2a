// The village's Shop: a "Shop" button at the top right, left of Settings, and
// the full-screen panel it opens, with its three pages (Shop, Treasure,
// Offers). The shop page is an empty container ("ShopPage") that the build
// menu fills; the treasure page scrolls sideways between the gem offers and
// the storage fills; the offers page holds the store packs.
// The panel opens and closes as the Shop panel of the button-action hub.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace InVillage {
class UIButtonActionManager;
}

namespace Scenes {

class VillageShopPanel final : public engine::MonoBehaviour {
 public:
  void Construct(InVillage::UIButtonActionManager* uiButtonActionManager);

  // Ask the hub to open, respectively close, the Shop panel.
  void Open();
  void Close();
  bool IsOpen() const;

  // Builds the button and the hidden panel under the canvas.
  static VillageShopPanel* CreateOn(engine::GameObject* canvas);

  engine::ui::Button* shopButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  engine::GameObject* panel = nullptr;

 protected:
  void Awake() override;

 private:
  void SetOpen(bool open);

  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  std::vector<engine::Subscription> _hubSubscriptions;
  std::vector<engine::Subscription> _buttonSubscriptions;
};

}  // namespace Scenes
