// The wall binder: a part of every wall template that shows a joining piece
// on each side of the wall whose neighbouring cell holds another wall, drawn
// with the sprites of the wall's level. It starts once its wall's shared data
// exists (OnInitializeWall); before that it has no record and ignores the
// hub's wall moves. Nothing is saved: the pieces are read from the grid.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/village/buildings/IVillageWall.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace Global::Data {
class BuildingAxisVisualData;
}
namespace InVillage {
class MapInputAction;
namespace Map {
class GameGrid;
}
}  // namespace InVillage

namespace InVillage::Buildings {

class VillageBinderWallController : public engine::MonoBehaviour, public IVillageWall {
 public:
  using Cell = engine::Vector2Int;

  VillageBinderWallController();

  // Stores the services and listens to the hub's wall move start and end.
  void Construct(Map::GameGrid* gameGrid, MapInputAction* mapInputAction);
  void OnInitializeWall(BuildingSharedData* sharedData) override;

  void ResetBinders();
  // Shows each piece exactly when the neighbour on its side holds a wall.
  void TryBindWalls(Cell midPoint);
  // Rebinds at the wall's own cell, then sets to isActive the piece pointing
  // at otherMidPoint and every piece toward a neighbouring wall.
  void UpdateBindsWithMidPoint(Cell otherMidPoint, bool isActive);
  // The four pieces take the sprites of `level` (1-based).
  void UpdateWallVisual(int level);

  // The piece toward the neighbour at `direction` ((1, 0), (0, 1), (-1, 0) or (0, -1)).
  engine::GameObject* Binder(Cell direction) const;

  // Authored: the pieces (child objects), their sprite and shadow renderers
  // and the sprites per side and level.
  engine::GameObject* rightSideBinder = nullptr;
  engine::GameObject* upSideBinder = nullptr;
  engine::GameObject* leftSideFakeBinder = nullptr;
  engine::GameObject* downSideFakeBinder = nullptr;
  engine::SpriteRenderer* rightSideBinderSprite = nullptr;
  engine::SpriteRenderer* upSideBinderSprite = nullptr;
  engine::SpriteRenderer* leftSideFakeBinderSprite = nullptr;
  engine::SpriteRenderer* downSideFakeBinderSprite = nullptr;
  engine::SpriteRenderer* rightSideBinderSpriteShadow = nullptr;
  engine::SpriteRenderer* upSideBinderSpriteShadow = nullptr;
  engine::SpriteRenderer* leftSideFakeBinderSpriteShadow = nullptr;
  engine::SpriteRenderer* downSideFakeBinderSpriteShadow = nullptr;
  const Global::Data::BuildingAxisVisualData* visualData = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Side {
    Cell direction;
    engine::GameObject* VillageBinderWallController::*piece;
  };

  void ListenHubEvents();
  void ListenInputEvents();
  void ListenUpgradeEnd();
  void SetBinder(const Side& side, bool shown);
  bool HoldsWall(Cell cell) const;
  Cell RecordMidPoint() const;
  void UpdateBinders(Cell midPoint, Cell otherMidPoint, bool isActive);
  void CheckForMultipleNeighbors(Cell midPoint, bool isActive);
  int Level() const;

  Map::GameGrid* _gameGrid = nullptr;
  MapInputAction* _mapInputAction = nullptr;
  BuildingSharedData* _sharedData = nullptr;
  // Right, up, left, down: every pass over the sides goes in this order.
  std::array<Side, 4> _sideBinders;
  std::vector<engine::Subscription> hubListeners_;
  std::vector<engine::Subscription> inputListeners_;
  engine::Subscription upgradeEndListener_;
};

}  // namespace InVillage::Buildings
