// A collector's collect button. The collector shows it when it holds enough to
// collect and adds its collect action to it; the button itself decides nothing.
// The button sits on its own overlay canvas and follows its building on screen.
// A template's button is built the first time it shows (or is asked for), and
// its manager is enabled only while it shows: most collectors of a large
// village never show theirs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/interface/services/ICollectButton.h"

namespace engine {
class Camera;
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

  // Adds the manager to `building`; its hidden "Collect" button on a child
  // canvas is built when first needed: the form the collector templates use.
  static UIBuildingCollectManager* CreateOn(engine::GameObject* building);
  // The button, built first when it is still to be built.
  engine::ui::Button* CollectButton();

  // Authored.
  engine::ui::Button* collectButton = nullptr;
  // Screen pixels above the building's point.
  float screenOffsetY = 40.0f;
  // Called with the button's canvas object once the button is built.
  void (*onButtonBuilt)(engine::GameObject* canvasObject) = nullptr;

 protected:
  void LateUpdate() override;

 private:
  void FollowBuilding();
  void BuildButton();

  bool _isOpen = false;
  // Where the button was last put; a still camera and building leave it there.
  std::optional<engine::Vector3> _followedAt;
  // What that place was projected from: the same again needs no projection.
  const engine::Camera* _followedCamera = nullptr;
  uint64_t _followedView = 0;
  engine::Vector3 _followedWorld;
  float _followedOffsetY = 0;
  bool _lazyButton = false;
  // Enabled (so ticking) only while the button shows: the form CreateOn makes.
  bool _tickWhileOpen = false;
  // The actions added before the button is built, raised by its click.
  engine::Event<> _clicked;
  engine::Subscription _forward;
};

}  // namespace InGameUI
