/*
 * Turns hub events and button clicks into the visible state of the army camp panel. Initialize
 * connects both sides: opening news shows or hides the panel, and the three edit buttons pass
 * their click on to UIArmyActionManager and then switch the look through ShowEditing. No separate
 * flags are kept; whether the panel is open or in an edit is read back from the active state of
 * panel and approvePanel.
 */
#include "game/interface/UIArmyCampVisualController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace InGameUI {

using InVillage::UIPanelEnum;

// The listeners capture this object's address, so it must stay where it is, and not be moved or
// copied elsewhere, while they are held.
void UIArmyCampVisualController::Initialize(InVillage::UIArmyActionManager* armyActionManager,
                                            InVillage::UIBuildingButtonActionManager* buildingButtonActionManager,
                                            InVillage::UIButtonActionManager* uiButtonActionManager) {
  _armyActionManager = armyActionManager;
  _buildingButtonActionManager = buildingButtonActionManager;
  _uiButtonActionManager = uiButtonActionManager;
  // Injected again: the old listeners go first.
  _subscriptions.clear();
  if (_uiButtonActionManager)
    _subscriptions.push_back(_uiButtonActionManager->OnPanelOpenButtonClick.Add([this](UIPanelEnum type) {
      // The opening news goes out for all panel kinds; the panel's own kind is left out, so that
      // its own announcement does not hide it.
      if (type != UIPanelEnum::ArmyCamp && panel) panel->SetActive(false);
    }));
  if (_buildingButtonActionManager)
    _subscriptions.push_back(
        _buildingButtonActionManager->OnOpenArmyCampPanel.Add([this](InVillage::Buildings::BuildingSharedData*) {
          // Announced first so that other panels can close, and only then is this one shown.
          if (_uiButtonActionManager) _uiButtonActionManager->OnPanelOpenButtonClick.Invoke(UIPanelEnum::ArmyCamp);
          if (panel) panel->SetActive(true);
        }));
  if (editArmyButton) _subscriptions.push_back(editArmyButton->onClick.Add([this] { OnEditArmyButtonClickHandler(); }));
  if (cancelEditButton)
    _subscriptions.push_back(cancelEditButton->onClick.Add([this] { OnCancelEditButtonClickHandler(); }));
  if (saveEditButton)
    _subscriptions.push_back(saveEditButton->onClick.Add([this] { OnSaveEditButtonButtonClickHandler(); }));
}

// The approve panel and the edit button are opposites: exactly one of them is active after this
// call when both are set.
void UIArmyCampVisualController::ShowEditing(bool editing) {
  if (approvePanel) approvePanel->SetActive(editing);
  if (editArmyButton) editArmyButton->gameObject()->SetActive(!editing);
}

// The hub hears of the click before the look changes, so a listener that asks IsEditing during the
// event still gets false.
void UIArmyCampVisualController::OnEditArmyButtonClickHandler() {
  if (_armyActionManager) _armyActionManager->OnEditArmyButtonClickAction.Invoke();
  ShowEditing(true);
}

void UIArmyCampVisualController::OnCancelEditButtonClickHandler() {
  if (_armyActionManager) _armyActionManager->OnCancelEditButtonClickAction.Invoke();
  ShowEditing(false);
}

// As with cancel, IsEditing is still true while the hub's listeners handle the save.
void UIArmyCampVisualController::OnSaveEditButtonButtonClickHandler() {
  if (_armyActionManager) _armyActionManager->OnSaveEditButtonButtonClickAction.Invoke();
  ShowEditing(false);
}

void UIArmyCampVisualController::ClosePanel() {
  if (panel) panel->SetActive(false);
  // The closing news carries BuildingInfo, not ArmyCamp, so a listener that filters by kind must
  // look for that.
  if (_uiButtonActionManager) _uiButtonActionManager->OnPanelCloseButtonClick.Invoke(UIPanelEnum::BuildingInfo);
}

bool UIArmyCampVisualController::IsOpen() const { return panel && panel->activeSelf(); }

bool UIArmyCampVisualController::IsEditing() const { return approvePanel && approvePanel->activeSelf(); }

}  // namespace InGameUI
