// A collector's collect button. The collector shows it when it holds enough to
// collect and adds its collect action to it; the button itself decides nothing.
// The button sits on its own overlay canvas and follows its building on screen.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/interface/services/ICollectButton.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace InGameUI {

class UIBuildingCollectManager : public engine::MonoBehaviour, public ICollectButton {
 public:
  // Shows or hides the button; nothing when there is no button or the state
  // is the one last set (hidden at first).
  void UpdateCollectButtonStatus(bool canCollect) override;
  // Every call adds one more action to the button's click.
  engine::Subscription AddListener(std::function<void()> clickAction) override;
  bool IsOpen() const { return _isOpen; }

  // Builds the manager on `building` with a hidden "Collect" button on a
  // child canvas: the form the collector templates use.
  static UIBuildingCollectManager* CreateOn(engine::GameObject* building);

  // Authored.
  engine::ui::Button* collectButton = nullptr;
  // Screen pixels above the building's point.
  float screenOffsetY = 40.0f;

 protected:
  void LateUpdate() override;

 private:
  void FollowBuilding();

  bool _isOpen = false;
};

}  // namespace InGameUI
