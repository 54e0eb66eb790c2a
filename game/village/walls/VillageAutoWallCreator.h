// The automatic wall chain, one per village scene: each time the player
// confirms the placement of a new wall, it asks the wall build button to
// offer the next wall at the nearest free cell, so that a line of walls goes
// down tap after tap. The button's own checks may refuse it (builders, money,
// town-hall limit), and a full map stops the chain silently.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"

namespace InGameUI {
class INewBuildButton;
}
namespace InVillage {
class MapInputAction;
namespace Map {
class GameGrid;
}
}  // namespace InVillage

namespace InVillage::Buildings {

class VillageAutoWallCreator : public engine::MonoBehaviour {
 public:
  // Stores the services and listens to OnCompleteBuilding while it lives.
  void Construct(Map::GameGrid* gameGrid, MapInputAction* mapInputAction);
  void OnCompleteBuildingHandler(const Global::Data::BuildingContentPtr& record);

  // Set by the scene: the wall's build button, which lives as long as the scene.
  InGameUI::INewBuildButton* buttonManager = nullptr;

 private:
  Map::GameGrid* _gameGrid = nullptr;
  MapInputAction* _mapInputAction = nullptr;
  engine::Subscription completeBuildingListener_;
};

}  // namespace InVillage::Buildings
