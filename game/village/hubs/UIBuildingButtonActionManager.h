// The hub of actions on the selected building: its action bar, its panels
// and obstacle removal. No logic and no state; one instance per village scene.
#pragma once

#include "engine/core/Event.h"
#include "game/village/hubs/UIBuildingPanelType.h"

namespace InVillage::Buildings {
class BuildingSharedData;
}

namespace InVillage {

class UIBuildingButtonActionManager {
 public:
  using SharedData = Buildings::BuildingSharedData*;

  engine::Event<SharedData> OnOpenBuildingDownPanel;
  engine::Event<> OnCloseBuildingDownPanel;
  engine::Event<SharedData, UIBuildingPanelType> OnOpenBuildingPanel;
  engine::Event<SharedData> OnOpenBarracksPanel;
  engine::Event<SharedData> OnOpenLaboratoryPanel;
  engine::Event<SharedData> OnOpenArmyCampPanel;
  // Every obstacle hears these; each acts only for its own shared data.
  engine::Event<SharedData> OnRemoveObstacleClick;
  engine::Event<SharedData> OnCloseRemoveObstacleClick;
};

}  // namespace InVillage
