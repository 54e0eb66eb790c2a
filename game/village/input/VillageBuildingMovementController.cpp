/*
 * Lifts a village building off the grid, follows the pointer with it and settles it again, and
 * takes a newly bought building through confirming or abandoning. The handlers hang on the
 * building's own event set: a move begin frees the cells, move steps set the position and
 * _lastMidPoint, and the move end marks the grid and updates the record. _firstMidPointBeforeMove
 * keeps the cell to fall back to. _isNewBuilding splits the two paths: while it is set, move begin
 * and move end do nothing, and CompleteBuild or CancelBuild ends the placement. Without a grid no
 * spot counts as free.
 */
#include "game/village/input/VillageBuildingMovementController.h"

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/services/IBuildButtons.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/input/VillageHighlightGround.h"
#include "game/village/map/GameGrid.h"

namespace InVillage::Buildings {

using Global::Data::BuildingCategory;

void VillageBuildingMovementController::Construct(Map::GameGrid* gameGrid, MapInputAction* mapInputAction,
                                                  VillageCurrencyManager* villageCurrencyManager,
                                                  UIBuildingButtonActionManager* uiBuildingButtonActionManager) {
  _gameGrid = gameGrid;
  _mapInputAction = mapInputAction;
  _villageCurrencyManager = villageCurrencyManager;
  _uiBuildingButtonActionManager = uiBuildingButtonActionManager;
}

void VillageBuildingMovementController::Inject(Global::Data::GameDataContainer* gameDataContainer) {
  _mapProvider = gameDataContainer ? gameDataContainer->userBuildingDynamicDataProvider : nullptr;
}

// Falls back to 1 while the shared data or its type is absent, so the grid calls still get a size.
int VillageBuildingMovementController::Scale() const {
  return SharedData() && SharedData()->TypeData ? SharedData()->TypeData->scale : 1;
}

// Reads the cell back from the object, with world z as the cell's y. The casts drop any fraction,
// which loses nothing for a position that PlaceAt set: cell (4, 7) is stored as (4, 0, 7) and
// comes back as (4, 7).
VillageBuildingMovementController::Cell VillageBuildingMovementController::CurrentMidPoint() const {
  const engine::Vector3 p = transform()->position();
  return {static_cast<int>(p.x), static_cast<int>(p.z)};
}

void VillageBuildingMovementController::PlaceAt(Cell cell) {
  // The movement part sits on the building's root object.
  transform()->setPosition({static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y)});
}

void VillageBuildingMovementController::BuildInitialize(Cell midPoint) {
  _lastMidPoint = midPoint;
  _isNewBuilding = true;
  if (uiBuildButtonsManager) uiBuildButtonsManager->OpenEditPanel();
  if (villageHighlightGround) villageHighlightGround->OpenHighlight(true);
  SetSelectableStatus(true);
}

// A loaded building goes on the grid at once and _isNewBuilding stays false, so move begin and
// move end handle it and CancelBuild leaves it alone.
void VillageBuildingMovementController::LoadInitialize(Cell midPoint) {
  _lastMidPoint = midPoint;
  if (_gameGrid && SharedData() && SharedData()->TypeData) _gameGrid->BuildProcess(midPoint, *SharedData()->TypeData);
}

void VillageBuildingMovementController::OnCompleteBuild() {
  SetSelectableStatus(false);
  if (villageHighlightGround) villageHighlightGround->CloseHighlight();
}

void VillageBuildingMovementController::SetSelectableStatus(bool status) {
  _selectable = status;
  // Hiding never makes the arrows. The factory leaves the member before it runs, so a nested call
  // from inside it cannot make a second set; the explicit null is needed because a moved-from
  // std::function has an unspecified value.
  if (!arrows && status && makeArrows) {
    auto make = std::move(makeArrows);
    makeArrows = nullptr;
    arrows = make(*this);
  }
  if (arrows) arrows->SetActive(status);
}

void VillageBuildingMovementController::Start() {
  started_ = true;
  Subscribe();
}

// An enable that comes before Start does nothing, as Start makes the first subscription itself.
void VillageBuildingMovementController::OnEnable() {
  if (started_) Subscribe();
}

// The handlers stay in their events while disabled and do nothing: a
// village unload disables every building just before their events go with
// them, and dropping four entries from each cold event cost more than the
// rest of this part's teardown.
void VillageBuildingMovementController::OnDisable() { subscribed_ = false; }

void VillageBuildingMovementController::Subscribe() {
  // A repeated call while active adds no second set of handlers. Without shared data there are no
  // events to join, and a later enable tries again.
  if (subscribed_ || !SharedData()) return;
  // Back after a disable: the handlers move to the end of their events, as
  // if they had been dropped then.
  Unsubscribe();
  auto& events = SharedData()->EventData;
  _subscriptions[0] = events.OnMoveBegin.Add([this](Cell c) {
    if (subscribed_) OnMoveBegin(c);
  });
  _subscriptions[1] = events.OnMoving.Add([this](Cell c) {
    if (subscribed_) OnMoving(c);
  });
  _subscriptions[2] = events.OnMoveEnd.Add([this] {
    if (subscribed_) OnMoveEnd();
  });
  _subscriptions[3] = events.OnHoldingIdle.Add([this] {
    if (subscribed_) OnHoldingIdle();
  });
  // Set last because Unsubscribe above clears it. Each handler tests it when called, so OnDisable
  // silences all four with one write.
  subscribed_ = true;
}

void VillageBuildingMovementController::Unsubscribe() {
  for (engine::Subscription& s : _subscriptions) s.Reset();
  subscribed_ = false;
}

void VillageBuildingMovementController::OnMoveBegin(Cell cell) {
  if (_isNewBuilding || (cell.x == 0 && cell.y == 0)) return;
  // Saved before _lastMidPoint is overwritten below: OnMoveEnd returns the building to this cell
  // when the drop is blocked.
  _firstMidPointBeforeMove = _lastMidPoint;
  SetSelectableStatus(true);
  _lastMidPoint = CurrentMidPoint();
  // Free the building's own cells before the drag, or they would count as taken when it shifts by
  // less than its footprint.
  if (_gameGrid) _gameGrid->DemolishProcess(_lastMidPoint, Scale());
}

void VillageBuildingMovementController::OnMoving(Cell cell) {
  PlaceAt(cell);
  // OnMoveEnd and CompleteBuild test and record this cell, so it has to follow each step.
  _lastMidPoint = cell;
  if (_mapInputAction) _mapInputAction->OnUpdateMoveBuildingToInput.Invoke(cell);
  const bool free = _gameGrid && _gameGrid->CanBuildableNodes(cell, Scale());
  if (_uiBuildingButtonActionManager) _uiBuildingButtonActionManager->OnCloseBuildingDownPanel.Invoke();
  SetSelectableStatus(true);
  if (villageHighlightGround) villageHighlightGround->OpenHighlight(free);
}

void VillageBuildingMovementController::OnHoldingIdle() {
  // The plate closes only if the last step found the spot free; over a blocked spot it stays open.
  if (villageHighlightGround) villageHighlightGround->CloseHighlightIfCanBuildable();
}

void VillageBuildingMovementController::OnMoveEnd() {
  // A building in placement is not on the grid yet: only CompleteBuild marks it.
  if (!_selectable || _isNewBuilding || !SharedData() || !SharedData()->TypeData) return;
  BuildingSharedData* shared = SharedData();
  if (_gameGrid && _gameGrid->CanBuildableNodes(_lastMidPoint, Scale())) {
    _gameGrid->BuildProcess(_lastMidPoint, *shared->TypeData);
    if (_uiBuildingButtonActionManager) _uiBuildingButtonActionManager->OnOpenBuildingDownPanel.Invoke(shared);
  } else {
    // Blocked drop: a building lifted at (10, 12) and released on a taken (15, 12) has its grid
    // cells, its object and _lastMidPoint all put back to (10, 12). The record below then gets X
    // 10 and Z 12, and the transport event carries the same cell twice.
    if (_gameGrid) _gameGrid->BuildProcess(_firstMidPointBeforeMove, *shared->TypeData);
    PlaceAt(_firstMidPointBeforeMove);
    _lastMidPoint = _firstMidPointBeforeMove;
  }
  SetSelectableStatus(false);
  const Global::Data::BuildingContentPtr record = shared->DynamicData;
  if (record) {
    record->commonContent.positionX = _lastMidPoint.x;
    record->commonContent.positionZ = _lastMidPoint.y;
  }
  // Sent even when there is no record, so a listener has to expect null.
  if (_mapInputAction) _mapInputAction->OnCompleteTransportBuildingToData.Invoke(record);
  // The record changed in place; the save must hear of it even when the
  // recorder could not match it.
  if (auto* provider = _mapProvider.get()) provider->OnBuildingUpgrade();
  shared->EventData.OnChangedBuildingTransportForInGame.Invoke(_firstMidPointBeforeMove, _lastMidPoint);
  if (_mapInputAction) {
    _mapInputAction->OnCompleteMoveBuildingToInput.Invoke();
    if (shared->TypeData->category == BuildingCategory::Wall) _mapInputAction->OnEndWallMove.Invoke(_lastMidPoint);
  }
  if (villageHighlightGround) {
    // The sorting order is worked out from the position, so this has to follow any snap back: at x
    // 10 and z 12 it is 66 - 11 = 55.
    villageHighlightGround->CompleteTransition();
    villageHighlightGround->CloseHighlight();
  }
}

bool VillageBuildingMovementController::CompleteBuild() {
  BuildingSharedData* shared = SharedData();
  if (!shared || !shared->TypeData || !_gameGrid) return false;
  // Tested before any payment, so a blocked spot costs nothing.
  if (!_gameGrid->CanBuildableNodes(_lastMidPoint, Scale())) return false;
  // Builder huts are paid in gems when they are requested.
  if (shared->TypeData->category != BuildingCategory::Uniques && _villageCurrencyManager &&
      !shared->CommonContentStaticData.costStaticData.empty()) {
    // Only the first cost entry is charged. An empty list or an absent currency manager means no
    // charge at all.
    const auto& cost = shared->CommonContentStaticData.costStaticData.front();
    // Nothing is granted unpaid: a refused payment leaves it in placement.
    if (!_villageCurrencyManager->TryPurchase(cost.cost, cost.currencyType)) {
      if (auto* sender = Core::StaticNotificationSender::Instance())
        sender->MessageSender(Notification::ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_BUILD);
      return false;
    }
  }
  _gameGrid->BuildProcess(CurrentMidPoint(), *shared->TypeData);
  // From here on, moves go through the grid and CancelBuild ignores the building. Cleared before
  // the events below, so their listeners already see it as confirmed.
  _isNewBuilding = false;
  const Global::Data::BuildingContentPtr record = shared->DynamicData;
  if (record) {
    record->commonContent.buildDate = engine::DateTime::Now().ToInvariantString();
    record->commonContent.positionX = _lastMidPoint.x;
    record->commonContent.positionZ = _lastMidPoint.y;
  }
  // The input filter ends its placement on this event, which lets taps and holds through again.
  if (_mapInputAction) _mapInputAction->OnCompleteNewBuildBuilding.Invoke(record);
  if (shared->VillageBuilding) shared->VillageBuilding->OnCompleteBuild();
  // The walls beside the new one join it at once.
  if (_mapInputAction && shared->TypeData->category == BuildingCategory::Wall)
    _mapInputAction->OnEndWallMove.Invoke(_lastMidPoint);
  if (_mapInputAction) _mapInputAction->OnCompleteBuilding.Invoke(record);
  if (villageHighlightGround) villageHighlightGround->CompleteTransition();
  if (_uiBuildingButtonActionManager) _uiBuildingButtonActionManager->OnOpenBuildingDownPanel.Invoke(shared);
  return true;
}

void VillageBuildingMovementController::CancelBuild() {
  if (!_isNewBuilding) return;
  // Cleared before the event, so a listener that calls back into this method returns at once.
  _isNewBuilding = false;
  // Sent ahead of the destruction, so the input filter drops its pointers while the building still
  // exists.
  if (_mapInputAction) _mapInputAction->OnCancelBuildingBuild.Invoke();
  if (SharedData() && SharedData()->VillageBuilding)
    SharedData()->VillageBuilding->DestroyBuilding();
  else
    engine::GameObject::Destroy(gameObject());
}

}  // namespace InVillage::Buildings
