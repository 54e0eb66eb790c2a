#include "game/interface/UIBuildingCollectManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/interface/OverlayPanel.h"

namespace InGameUI {

void UIBuildingCollectManager::UpdateCollectButtonStatus(bool canCollect) {
  if (!collectButton || canCollect == _isOpen) return;
  _isOpen = canCollect;
  ShowOverlayPanel(collectButton->gameObject(), canCollect);
  if (canCollect) FollowBuilding();
}

engine::HandlerId UIBuildingCollectManager::AddListener(std::function<void()> clickAction) {
  if (!collectButton) return 0;
  return collectButton->onClick.Add(std::move(clickAction));
}

void UIBuildingCollectManager::LateUpdate() {
  if (_isOpen) FollowBuilding();
}

void UIBuildingCollectManager::FollowBuilding() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !collectButton) return;
  engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
  collectButton->transform()->setPosition({screen.x, screen.y + screenOffsetY, 0});
}

UIBuildingCollectManager* UIBuildingCollectManager::CreateOn(engine::GameObject* building) {
  auto* manager = building->AddComponent<UIBuildingCollectManager>();
  engine::GameObject* canvasObject = engine::ui::CreateUIObject("CollectCanvas", building->transform());
  canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = 10;

  engine::GameObject* buttonObject = engine::ui::CreateUIObject("CollectButton", canvasObject->transform());
  auto* rect = static_cast<engine::ui::RectTransform*>(buttonObject->transform());
  rect->setSizeDelta({96, 36});
  buttonObject->AddComponent<engine::ui::Image>()->color = engine::Color(0.95f, 0.8f, 0.2f, 1);
  manager->collectButton = buttonObject->AddComponent<engine::ui::Button>();

  engine::GameObject* labelObject = engine::ui::CreateUIObject("Label", buttonObject->transform());
  auto* labelRect = static_cast<engine::ui::RectTransform*>(labelObject->transform());
  labelRect->setAnchorMin({0, 0});
  labelRect->setAnchorMax({1, 1});
  labelRect->setSizeDelta({0, 0});
  auto* label = labelObject->AddComponent<engine::ui::Text>();
  label->text = "Collect";
  label->fontSize = 18;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->raycastTarget = false;

  ShowOverlayPanel(buttonObject, false);
  return manager;
}

}  // namespace InGameUI
