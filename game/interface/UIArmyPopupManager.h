// The popup over the barracks (isBarrack) or an army camp that tells the
// player the camps are full or that training can go on. A building part; its
// popup logic comes with the interface, this form keeps its collaborators.
#pragma once

#include "game/interface/UIBarracksPanelSoldierCreator.h"
#include "game/village/buildings/VillageBuildingPart.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace engine {
class GameObject;
}

namespace InGameUI {

class UIArmyPopupManager : public InVillage::Buildings::VillageBuildingPart {
 public:
  void Construct(UIBarracksPanelSoldierCreator* uiBarracksPanelSoldierCreator,
                 InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                 InVillage::UIArmyActionManager* armyActionManager) {
    _uiBarracksPanelSoldierCreator = uiBarracksPanelSoldierCreator;
    _inVillageBuildingsUpgradeAction = inVillageBuildingsUpgradeAction;
    _armyActionManager = armyActionManager;
  }

  UIBarracksPanelSoldierCreator* BarracksPanelSoldierCreator() const { return _uiBarracksPanelSoldierCreator; }

  // Authored.
  bool isBarrack = false;
  engine::GameObject* popupFull = nullptr;
  engine::GameObject* popupResearch = nullptr;

 private:
  UIBarracksPanelSoldierCreator* _uiBarracksPanelSoldierCreator = nullptr;
  InVillage::InVillageBuildingsUpgradeAction* _inVillageBuildingsUpgradeAction = nullptr;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
};

}  // namespace InGameUI
