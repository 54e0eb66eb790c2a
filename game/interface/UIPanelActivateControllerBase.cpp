/*
 * Shows and hides a village panel in answer to the hub's open and close broadcasts. BaseConstruct
 * subscribes both handlers, which ignore other panel values, call the derived class's hook and
 * then switch the panel object. ClosePanel takes the same route by raising the broadcast itself.
 */
#include "game/interface/UIPanelActivateControllerBase.h"

#include "engine/core/GameObject.h"
#include "game/village/hubs/UIButtonActionManager.h"

namespace InGameUI {

using InVillage::UIPanelEnum;

void UIPanelActivateControllerBase::BaseConstruct(InVillage::UIButtonActionManager* actionManager) {
  _subscriptions.clear();
  _actionManager = actionManager;
  if (!_actionManager) return;
  _subscriptions.push_back(
      _actionManager->OnPanelOpenButtonClick.Add([this](UIPanelEnum type) { OnPanelOpenButtonClickHandler(type); }));
  _subscriptions.push_back(
      _actionManager->OnPanelCloseButtonClick.Add([this](UIPanelEnum type) { OnPanelCloseButtonClickHandler(type); }));
}

// BaseConstruct is the one place that subscribes, so enabling the component again does not by
// itself resume listening.
void UIPanelActivateControllerBase::OnDisable() { _subscriptions.clear(); }

void UIPanelActivateControllerBase::OnPanelOpenButtonClickHandler(UIPanelEnum type) {
  if (type != panelType) return;
  OnOpenPanel();
  if (panel) panel->SetActive(true);
}

void UIPanelActivateControllerBase::OnPanelCloseButtonClickHandler(UIPanelEnum type) {
  if (type != panelType) return;
  // The hook runs while the panel is still active, mirroring the open order.
  OnClosePanel();
  if (panel) panel->SetActive(false);
}

void UIPanelActivateControllerBase::ClosePanel() {
  if (_actionManager) _actionManager->OnPanelCloseButtonClick.Invoke(panelType);
}

bool UIPanelActivateControllerBase::IsShown() const { return panel && panel->activeSelf(); }

void UIPanelActivateController::OnOpenPanel() { onOpen.Invoke(); }

void UIPanelActivateController::OnClosePanel() { onClose.Invoke(); }

}  // namespace InGameUI
