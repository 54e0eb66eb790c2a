/*
 * Relays the button's click to one stored callback. Awake hooks up the click and AddListener may
 * set the callback before or after that, since it is looked up at click time; until then clicks do
 * nothing.
 */
#include "game/interface/UIBuildingsBarButton.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace InGameUI {

void UIBuildingsBarButton::Awake() {
  if (button) _click = button->onClick.Add([this] { OnClickButton(); });
}

void UIBuildingsBarButton::AddListener(std::function<void(Global::Data::BuildingCategory)> onClickAction) {
  _onClickAction = std::move(onClickAction);
}

void UIBuildingsBarButton::OnClickButton() {
  if (_onClickAction) _onClickAction(buttonType);
}

void UIBuildingsBarButton::SetActiveStatus(bool isActive) {
  if (activeObject) activeObject->SetActive(isActive);
  if (passiveObject) passiveObject->SetActive(!isActive);
}

}  // namespace InGameUI
