/*
 * Runs the confirm-or-cancel step of placing a building: the panel is shown, a click goes to the
 * movement controller, the map input event is raised and the panel hides again. The manager comes
 * in two forms. With authored buttons, Awake wires them; one made by CreateOn starts disabled and
 * without a widget, builds it on first need and wires it then. Both forms share the same click
 * handlers and follow code.
 */
#include "game/interface/UIBuildButtonsManager.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/input/VillageBuildingMovementController.h"

namespace InGameUI {

void UIBuildButtonsManager::Construct(InVillage::MapInputAction* mapInputAction) { _mapInputAction = mapInputAction; }

void UIBuildButtonsManager::Awake() { WireButtons(); }

// Reached from Awake and again from BuildWidget. With no buttons yet it returns before setting
// _wired, so a lazy manager's early Awake does not use up the one wiring that its later build
// needs. Once set, the flag keeps a click from being handled twice.
void UIBuildButtonsManager::WireButtons() {
  // The buttons first: every building's Awake comes here, and the flag lies
  // further into the component than the engine asks for ahead.
  if ((!acceptButton && !cancelButton) || _wired) return;
  _wired = true;
  if (acceptButton) _subscriptions.push_back(acceptButton->onClick.Add([this] { AcceptButtonOnClick(); }));
  if (cancelButton) _subscriptions.push_back(cancelButton->onClick.Add([this] { CancelButtonOnClick(); }));
}

bool UIBuildButtonsManager::IsOpen() const { return buttonsPanel && buttonsPanel->activeSelf(); }

engine::ui::Button* UIBuildButtonsManager::AcceptEventTrigger() {
  if (!buttonsPanel && _lazyWidget) BuildWidget();
  return acceptButton;
}

engine::ui::Button* UIBuildButtonsManager::CancelEventTrigger() {
  if (!buttonsPanel && _lazyWidget) BuildWidget();
  return cancelButton;
}

// Without a panel and without a lazy build to make one, opening does nothing. The last step places
// the panel at once instead of leaving it where it was until the next LateUpdate.
void UIBuildButtonsManager::OpenEditPanel() {
  if (!buttonsPanel && _lazyWidget) BuildWidget();
  if (!buttonsPanel) return;
  ShowOverlayPanel(buttonsPanel, true);
  if (_tickWhileOpen) setEnabled(true);
  FollowBuilding();
}

void UIBuildButtonsManager::Hide() {
  ShowOverlayPanel(buttonsPanel, false);
  if (_tickWhileOpen) setEnabled(false);
}

void UIBuildButtonsManager::AcceptButtonOnClick() {
  if (!movementController) return;
  // A refused placement returns before the event and before Hide, so the building is still being
  // placed and the player can move it and accept again.
  if (!movementController->CompleteBuild()) {
    engine::Debug::LogError("Bu alan dolu!", this);
    return;
  }
  if (_mapInputAction) _mapInputAction->OnCompleteMoveBuildingToInput.Invoke();
  Hide();
}

// Unlike accept, this goes on without a movement controller: the event is still raised and the
// panel still closes.
void UIBuildButtonsManager::CancelButtonOnClick() {
  if (movementController) movementController->CancelBuild();
  if (_mapInputAction) _mapInputAction->OnCompleteMoveBuildingToInput.Invoke();
  Hide();
}

void UIBuildButtonsManager::LateUpdate() {
  if (IsOpen()) FollowBuilding();
}

void UIBuildButtonsManager::FollowBuilding() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !buttonsPanel) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
  // The offset is added, so a negative one lowers the panel: a building at screen (400, 300) with
  // the default -60 puts it at (400, 240).
  buttonsPanel->transform()->setPosition({screen.x, screen.y + screenOffsetY, 0});
}

UIBuildButtonsManager* UIBuildButtonsManager::CreateOn(
    engine::GameObject* building, InVillage::Buildings::VillageBuildingMovementController* movement) {
  auto* manager = building->AddComponent<UIBuildButtonsManager>();
  manager->movementController = movement;
  manager->_lazyWidget = true;
  // Off the frame's LateUpdate list while its widget is hidden: most of a
  // big village's buildings never show it.
  manager->_tickWhileOpen = true;
  manager->setEnabled(false);
  if (movement) movement->uiBuildButtonsManager = manager;
  return manager;
}

void UIBuildButtonsManager::BuildWidget() {
  // Cleared before building, so the widget is built at most once, even if one of the accessors is
  // called while the build runs.
  _lazyWidget = false;
  // Instantiated like a template, so that its parts are injected.
  engine::Instantiate(
      [this](engine::Transform* parent) {
        engine::GameObject* canvasObject = engine::ui::CreateUIObject("BuildButtonsCanvas", parent);
        canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = 20;
        engine::GameObject* panel = engine::ui::CreateUIObject("BuildButtons", canvasObject->transform());
        static_cast<engine::ui::RectTransform*>(panel->transform())->setSizeDelta({180, 40});
        buttonsPanel = panel;
        acceptButton = MakeLabelledButton(panel->transform(), "Accept", "OK", {80, 36}, {-45, 0},
                                          engine::Color(0.3f, 0.8f, 0.3f, 1));
        cancelButton = MakeLabelledButton(panel->transform(), "Cancel", "X", {80, 36}, {45, 0},
                                          engine::Color(0.85f, 0.3f, 0.25f, 1));
        // Hidden before the callback runs, so onWidgetBuilt receives a finished but closed widget;
        // OpenEditPanel shows it afterwards.
        ShowOverlayPanel(panel, false);
        if (onWidgetBuilt) onWidgetBuilt(canvasObject);
        return canvasObject;
      },
      transform());
  WireButtons();
}

}  // namespace InGameUI
