// The army edit over the army camp panel's entries: an edit shows their
// remove buttons, a cancel restores their committed counts, a save commits
// them, frees the removed units' housing and drops the emptied entries.
#pragma once

#include <vector>

#include "engine/core/Event.h"

namespace InVillage {
class UIArmyActionManager;
}

namespace InGameUI {

class UIArmyCampSoldier;

class UIArmyCampArmyDesign {
 public:
  UIArmyCampArmyDesign(std::vector<UIArmyCampSoldier*>& activeCampSoldiers,
                       InVillage::UIArmyActionManager* armyActionManager);
  UIArmyCampArmyDesign(const UIArmyCampArmyDesign&) = delete;
  UIArmyCampArmyDesign& operator=(const UIArmyCampArmyDesign&) = delete;

  void EditArmyButtonOnClickHandler();
  void CancelEditButtonOnClickHandler();
  void SaveEditButtonOnClickHandler();
  void RemoveSoldierInActiveArmyCampSoldierList(UIArmyCampSoldier* uiArmyCampSoldier);

 private:
  std::vector<UIArmyCampSoldier*>& _activeCampSoldiers;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InGameUI
