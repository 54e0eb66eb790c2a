/*
 * Applies the edit, cancel and save clicks of the army action manager to each entry in the camp
 * panel's list. That list is held by reference, so entries dropped here vanish from the owner's
 * vector as well, and the vector has to outlive this object.
 */
#include "game/interface/UIArmyCampArmyDesign.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "game/interface/UIArmyCampSoldier.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace InGameUI {

UIArmyCampArmyDesign::UIArmyCampArmyDesign(std::vector<UIArmyCampSoldier*>& activeCampSoldiers,
                                           InVillage::UIArmyActionManager* armyActionManager)
    : _activeCampSoldiers(activeCampSoldiers), _armyActionManager(armyActionManager) {
  engine::Debug::Log("Army Camp UI: ActiveCampSoldiers");
  if (!_armyActionManager) return;
  // The handlers capture this object's address; keeping the subscriptions as a member ties them to
  // its lifetime.
  _subscriptions.push_back(
      _armyActionManager->OnEditArmyButtonClickAction.Add([this] { EditArmyButtonOnClickHandler(); }));
  _subscriptions.push_back(
      _armyActionManager->OnCancelEditButtonClickAction.Add([this] { CancelEditButtonOnClickHandler(); }));
  _subscriptions.push_back(
      _armyActionManager->OnSaveEditButtonButtonClickAction.Add([this] { SaveEditButtonOnClickHandler(); }));
}

void UIArmyCampArmyDesign::EditArmyButtonOnClickHandler() {
  for (UIArmyCampSoldier* soldier : _activeCampSoldiers) soldier->RemoveButtonActive();
}

void UIArmyCampArmyDesign::CancelEditButtonOnClickHandler() {
  for (UIArmyCampSoldier* soldier : _activeCampSoldiers) soldier->CancelButtonOnClickHandler();
}

void UIArmyCampArmyDesign::SaveEditButtonOnClickHandler() {
  // Emptied entries are collected first and removed after the loop, since erasing from the list
  // while walking it would invalidate the iteration.
  std::vector<UIArmyCampSoldier*> emptied;
  for (UIArmyCampSoldier* soldier : _activeCampSoldiers) {
    int removed = 0;
    if (soldier->SaveEditButtonOnClickHandler(removed)) emptied.push_back(soldier);
  }
  for (UIArmyCampSoldier* soldier : emptied) RemoveSoldierInActiveArmyCampSoldierList(soldier);
  // The freed housing shows at once in both army sizes (this panel's and the
  // training queue's), which listen to the camps' capacity news.
  if (_armyActionManager) _armyActionManager->OnUpdateArmyCampCapacity.Invoke();
}

void UIArmyCampArmyDesign::RemoveSoldierInActiveArmyCampSoldierList(UIArmyCampSoldier* uiArmyCampSoldier) {
  // Takes out every occurrence of the pointer and does nothing if it isn't listed; the entry
  // itself isn't destroyed here.
  std::erase(_activeCampSoldiers, uiArmyCampSoldier);
}

}  // namespace InGameUI
