// The laboratory's own popup: research free or research running. A building
// part; its popup logic comes with the interface, this form keeps its
// collaborators.
#pragma once

#include "game/interface/UILaboratoryPanelManager.h"
#include "game/village/buildings/VillageBuildingPart.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace engine {
class GameObject;
}

namespace InGameUI {

class UILaboratoryManager : public InVillage::Buildings::VillageBuildingPart {
 public:
  void Construct(UILaboratoryPanelManager* uiLaboratoryPanelManager,
                 InVillage::UIArmyActionManager* armyActionManager) {
    _uiLaboratoryPanelManager = uiLaboratoryPanelManager;
    _armyActionManager = armyActionManager;
  }

  UILaboratoryPanelManager* LaboratoryPanelManager() const { return _uiLaboratoryPanelManager; }

  // Authored.
  engine::GameObject* researchPanel = nullptr;
  engine::GameObject* researchingPanel = nullptr;

 private:
  UILaboratoryPanelManager* _uiLaboratoryPanelManager = nullptr;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
};

}  // namespace InGameUI
