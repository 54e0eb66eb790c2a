/*
 * Turns a click on a deck item's info button into an event that carries the item's kind; clicks do
 * nothing until Construct has supplied the action manager.
 */
#include "game/interface/UISoldierInfoButton.h"

#include "engine/ui/Button.h"
#include "game/interface/UISoldierDeckManager.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace InGameUI {

void UISoldierInfoButton::Awake() { Listen(); }

// Awake and Construct both come here; the `_click` test keeps it to one subscription.
void UISoldierInfoButton::Listen() {
  if (button && !_click) _click = button->onClick.Add([this] { OnButtonClick(); });
}

void UISoldierInfoButton::Construct(InVillage::UIArmyActionManager* armyActionManager) {
  _armyActionManager = armyActionManager;
  Listen();
}

void UISoldierInfoButton::OnButtonClick() {
  if (!_armyActionManager || !deckItem) return;
  _armyActionManager->OnSoldierInfoClickAction.Invoke(deckItem->Soldier(),
                                                      InVillage::UISoldierInfoPanelType::SoldierInfo);
}

}  // namespace InGameUI
