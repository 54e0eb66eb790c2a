// Decides what a pointer event on the map means for the buildings: which
// building a cell means, selection and deselection (the first tap on a
// collector holding enough collects it instead), holds that lift a building,
// drags that move the selected one, and the newly bought building in
// placement, during which taps and holds are ignored but drags move it.
// A plain object, one per village scene; it keeps its hub listeners for the
// scene's life, like the hubs themselves.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace InVillage {

class MapInputAction;
class UIButtonActionManager;
class UIBuildingButtonActionManager;
namespace Map {
class GameGrid;
}
namespace Buildings {
class BuildingSharedData;
}

class VillageBuildingsInputFilter {
 public:
  using Cell = engine::Vector2Int;
  using SharedData = Buildings::BuildingSharedData;

  VillageBuildingsInputFilter() = default;
  VillageBuildingsInputFilter(const VillageBuildingsInputFilter&) = delete;
  VillageBuildingsInputFilter& operator=(const VillageBuildingsInputFilter&) = delete;

  void Construct(Map::GameGrid* gameGrid, MapInputAction* mapInputAction, UIButtonActionManager* buttonActionManager,
                 UIBuildingButtonActionManager* uiBuildingButtonActionManager);

  // Each building's input reader registers when it initialises and leaves
  // when it is destroyed; a building that leaves while selected (or in
  // placement) leaves nothing selected.
  void AssignBuilding(SharedData* sharedData);
  void RemoveBuilding(SharedData* sharedData);
  // The same, given the slot the building held after AssignBuilding (its
  // InputFilterSlot then): checked, and read afresh only when it moved.
  void RemoveBuilding(SharedData* sharedData, size_t slot);
  // A building is selected and its hit test holds for the cell.
  bool IsActiveBuildingIsInPoint(Cell cell) const;

  SharedData* GetBuildingInPoint() const { return _activeSelectedBuilding; }
  void MoveOn(Cell) { _canMove = true; }
  void MoveOff() { _canMove = false; }

  // The map input hub's pointer events.
  void OnSelectNode(Cell cell);
  void OnHoldingBegin(Cell cell);
  void OnHoldingAndMoving(Cell cell);
  void OnHoldingDone(Cell cell);
  // Placement of a newly bought building.
  void OnSpawnNewBuildingHandler(SharedData* building, Cell cell);
  void OnCancelBuildingBuildHandler();
  void OnCompleteBuildBuildingHandler(Global::Data::BuildingContentPtr record);
  void OnPanelOpenButtonClickHandler(UIPanelEnum panelType);

  // A building was selected by a tap or a hold (the onboarding listens).
  engine::Event<SharedData*> OnSelectBuilding;

  // The registered buildings, in registration order.
  std::vector<SharedData*> Buildings() const;
  SharedData* BuildProcessingBuilding() const { return _buildProcessingBuilding; }
  bool CanMove() const { return _canMove; }
  Cell StartedMidPoint() const { return _startedMidPoint; }

 private:
  void SubscribeInputActions();
  void SubscribeBuildingProcessActions();
  // The first registered building whose hit test holds for the cell.
  SharedData* FindBuilding(Cell cell) const;
  static bool SameBuilding(const SharedData* a, const SharedData* b);
  void Deselect();
  void TrySelectOrCollect(Cell cell);
  void ClearSelection();
  void CloseDownPanel();
  void OpenDownPanel(SharedData* building);

  void CompactBuildings();
  bool IsListed(const SharedData* sharedData) const;
  bool IsListedAt(const SharedData* sharedData, size_t slot) const;

  // In registration order; a removed building leaves a null hole (a removal
  // costs O(1): a village unload removes every building), compacted once the
  // holes make up half of the list. Each building's shared data holds its
  // slot: a village of thousands registers without a hash map. A slot is
  // its place in the list plus _slotBase; holes that all lie at the front
  // leave by moving the base on, so the others keep their slots (an unload
  // removes buildings in the order they came). A removed building's slot is
  // left as it was: a slot counts only while the list holds the building there.
  std::vector<SharedData*> _buildings;
  size_t _buildingHoles = 0;
  size_t _slotBase = 0;
  Map::GameGrid* _gameGrid = nullptr;
  MapInputAction* _mapInputAction = nullptr;
  UIButtonActionManager* _buttonActionManager = nullptr;
  SharedData* _activeSelectedBuilding = nullptr;
  Cell _startedMidPoint{-1, -1};
  UIBuildingButtonActionManager* _uiBuildingButtonActionManager = nullptr;
  bool _canMove = false;
  SharedData* _buildProcessingBuilding = nullptr;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InVillage
