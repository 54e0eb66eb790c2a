/*
 * Shows, hides and places a building's collect button and passes its clicks to the listeners. A
 * manager made by CreateOn has no button at first: listeners gather in its own event, and the
 * button, once built, raises that event on each click. With an authored button, listeners go
 * straight onto the button. While the button is open, LateUpdate keeps it over the building and
 * avoids work when nothing has moved.
 */
#include "game/interface/UIBuildingCollectManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefabs.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/interface/services/UIWidgets.h"

namespace InGameUI {

void UIBuildingCollectManager::UpdateCollectButtonStatus(bool canCollect) {
  if (canCollect == _isOpen) return;
  if (canCollect && _lazyButton) BuildButton();
  if (!collectButton) return;
  // Recorded only once a button is known to exist; otherwise a manager without one would count as
  // open, and a later call with the same state would be dropped.
  _isOpen = canCollect;
  ShowOverlayPanel(collectButton->gameObject(), canCollect);
  if (_tickWhileOpen) setEnabled(canCollect);
  if (canCollect) FollowBuilding();
}

engine::Subscription UIBuildingCollectManager::AddListener(std::function<void()> clickAction) {
  // _lazyButton covers the time before the build and _forward the time after it, so a CreateOn
  // manager's listeners share one event whenever they join. With no button at all the caller gets
  // an empty subscription.
  if (_lazyButton || _forward) return _clicked.Add(std::move(clickAction));
  if (!collectButton) return {};
  return collectButton->onClick.Add(std::move(clickAction));
}

engine::ui::Button* UIBuildingCollectManager::CollectButton() {
  if (_lazyButton) BuildButton();
  return collectButton;
}

void UIBuildingCollectManager::LateUpdate() {
  if (_isOpen) FollowBuilding();
}

void UIBuildingCollectManager::FollowBuilding() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !collectButton) return;
  const uint64_t view = camera->viewVersion();
  const engine::Vector3 world = transform()->position();
  // Two checks save work: unchanged inputs skip the projection, and an unchanged result skips the
  // move. The offset is among the inputs, so changing it at run time still moves the button.
  // _followedAt is empty until the first placement, which therefore always goes through.
  if (_followedAt && camera == _followedCamera && view == _followedView && world == _followedWorld &&
      screenOffsetY == _followedOffsetY)
    return;
  _followedCamera = camera;
  _followedView = view;
  _followedWorld = world;
  _followedOffsetY = screenOffsetY;
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  const engine::Vector3 at{screen.x, screen.y + screenOffsetY, 0};
  if (_followedAt && *_followedAt == at) return;
  collectButton->transform()->setPosition(at);
  _followedAt = at;
}

UIBuildingCollectManager* UIBuildingCollectManager::CreateOn(engine::GameObject* building) {
  auto* manager = building->AddComponent<UIBuildingCollectManager>();
  manager->_lazyButton = true;
  // Off the frame's LateUpdate list while nothing shows: most of a big
  // village's buttons never show.
  manager->_tickWhileOpen = true;
  // UpdateCollectButtonStatus enables it again when the button opens.
  manager->setEnabled(false);
  return manager;
}

void UIBuildingCollectManager::BuildButton() {
  _lazyButton = false;
  // Instantiated like a template, so that its parts are injected.
  engine::Instantiate(
      [this](engine::Transform* parent) {
        engine::GameObject* canvasObject = engine::ui::CreateUIObject("CollectCanvas", parent);
        canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = 10;
        collectButton = MakeLabelledButton(canvasObject->transform(), "CollectButton", "Collect", {96, 36}, {0, 0},
                                           engine::Color(0.95f, 0.8f, 0.2f, 1));
        ShowOverlayPanel(collectButton->gameObject(), false);
        if (onButtonBuilt) onButtonBuilt(canvasObject);
        return canvasObject;
      },
      transform());
  // Connects the new button to the listeners gathered so far; their subscriptions stay valid
  // because they belong to _clicked, not to the button.
  if (collectButton) _forward = collectButton->onClick.Add([this] { _clicked.Invoke(); });
}

}  // namespace InGameUI
