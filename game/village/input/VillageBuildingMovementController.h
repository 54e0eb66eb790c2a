// The building part that moves a building on the grid. A selection lifts it
// off the grid, each drag step puts it on the pointer's cell (the plate says
// whether the footprint there is free), and the move end places it there when
// free or snaps it back, then writes and saves the record. It also confirms
// or abandons the placement of a newly bought building (the edit widget's
// accept and cancel buttons call it).
#pragma once

#include <array>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace engine {
class GameObject;
}
namespace Global::Data {
class BuildingDynamicDataProvider;
class GameDataContainer;
}  // namespace Global::Data
namespace InGameUI {
class IBuildButtons;
}

namespace InVillage {
class MapInputAction;
class UIBuildingButtonActionManager;
class VillageCurrencyManager;
namespace Map {
class GameGrid;
}
}  // namespace InVillage

namespace InVillage::Buildings {

class VillageHighlightGround;

class VillageBuildingMovementController : public VillageBuildingPart {
  // First: Start reads them for every building of a village, and the engine
  // asks only for a component's first lines ahead of its Start.
  bool started_ = false;
  // True while started and enabled: the handlers act only then.
  bool subscribed_ = false;
  // The four move events, held from Start on.
  std::array<engine::Subscription, 4> _subscriptions;

 public:
  using Cell = engine::Vector2Int;

  void Construct(Map::GameGrid* gameGrid, MapInputAction* mapInputAction,
                 VillageCurrencyManager* villageCurrencyManager,
                 UIBuildingButtonActionManager* uiBuildingButtonActionManager);
  // The village map provider, told when a move changed a record in place.
  void Inject(Global::Data::GameDataContainer* gameDataContainer);

  void BuildInitialize(Cell midPoint) override;
  void LoadInitialize(Cell midPoint) override;
  void OnCompleteBuild() override;

  // Confirms a new building's placement: false, changing nothing, when its
  // footprint is not free. Pays the level-1 cost (not for builder huts).
  [[nodiscard]] bool CompleteBuild();
  // Abandons a new building (destroys it); a confirmed one ignores it.
  void CancelBuild();
  void SetSelectableStatus(bool status);

  // The event set's move callbacks.
  void OnMoveBegin(Cell cell);
  void OnMoving(Cell cell);
  void OnMoveEnd();
  void OnHoldingIdle();

  InGameUI::IBuildButtons* UiBuildButtonsManager() const { return uiBuildButtonsManager; }
  bool IsNewBuilding() const { return _isNewBuilding; }
  bool Selectable() const { return _selectable; }
  Cell LastMidPoint() const { return _lastMidPoint; }

  // Authored.
  InGameUI::IBuildButtons* uiBuildButtonsManager = nullptr;
  VillageHighlightGround* villageHighlightGround = nullptr;
  engine::GameObject* arrows = nullptr;
  // Makes `arrows` (hidden) the first time they show.
  std::function<engine::GameObject*(VillageBuildingMovementController&)> makeArrows;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();
  int Scale() const;
  Cell CurrentMidPoint() const;
  void PlaceAt(Cell cell);

  Map::GameGrid* _gameGrid = nullptr;
  MapInputAction* _mapInputAction = nullptr;
  VillageCurrencyManager* _villageCurrencyManager = nullptr;
  UIBuildingButtonActionManager* _uiBuildingButtonActionManager = nullptr;
  engine::WeakRef<Global::Data::BuildingDynamicDataProvider> _mapProvider;
  Cell _firstMidPointBeforeMove;
  Cell _lastMidPoint;
  bool _selectable = false;
  bool _isNewBuilding = false;
};

}  // namespace InVillage::Buildings
