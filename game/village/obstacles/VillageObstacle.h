// The obstacle part that puts an obstacle on the grid: a saved obstacle marks
// its footprint when it loads; a new random one also writes its cell into
// its fresh record and has the recorder add it to the map. While the obstacle
// is selected its ground plate shows.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace engine {
class SpriteRenderer;
}

namespace InVillage {
class MapInputAction;
namespace Map {
class GameGrid;
}
}  // namespace InVillage

namespace InVillage::Buildings {

class VillageObstacle : public VillageBuildingPart {
 public:
  void Construct(Map::GameGrid* gameGrid, MapInputAction* mapInputAction);

  void BuildInitialize(engine::Vector2Int cell) override;
  void LoadInitialize(engine::Vector2Int cell) override;

  // Authored.
  engine::Color trueColor{1, 1, 1, 0.5f};
  engine::SpriteRenderer* highlightGround = nullptr;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void ShowPlate(bool show);

  Map::GameGrid* _gameGrid = nullptr;
  MapInputAction* _mapInputAction = nullptr;
  bool started_ = false;
  bool subscribed_ = false;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InVillage::Buildings
