/*
 * Shows and hides a wall's four joining pieces as this wall and others move. The hub's wall moves
 * and the wall's own move events pass through TryBindWalls, which asks the grid about the four
 * neighbouring cells; the end of an upgrade leads to UpdateWallVisual, which changes the sprites.
 * A Listen method does nothing while its subscriptions exist, so they must be cleared before the
 * source of the events changes. Construct belongs before OnInitializeWall, since the hold listener
 * is added only when the hub is known.
 */
#include "game/village/walls/VillageBinderWallController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/BuildingCategory.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/data/types/BuildingAxisVisualData.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/map/GameGrid.h"

namespace InVillage::Buildings {

using Self = VillageBinderWallController;

// A side keeps a pointer to member rather than the piece itself, so a piece assigned after
// construction is still found when the side is used.
VillageBinderWallController::VillageBinderWallController()
    : _sideBinders{{{{1, 0}, &Self::rightSideBinder},
                    {{0, 1}, &Self::upSideBinder},
                    {{-1, 0}, &Self::leftSideFakeBinder},
                    {{0, -1}, &Self::downSideFakeBinder}}} {}

void VillageBinderWallController::Construct(Map::GameGrid* gameGrid, MapInputAction* mapInputAction) {
  _gameGrid = gameGrid;
  _mapInputAction = mapInputAction;
  // Without this, ListenHubEvents would find a filled list, return early and stay subscribed to
  // the previous hub.
  hubListeners_.clear();
  ListenHubEvents();
}

void VillageBinderWallController::OnInitializeWall(BuildingSharedData* sharedData) {
  // Other data means other events: the old subscriptions must go, or the Listen calls below would
  // return early and the wall would still follow the previous data. The same data given again
  // keeps its subscriptions and only refreshes sprites and pieces.
  if (sharedData != _sharedData) {
    inputListeners_.clear();
    upgradeEndListener_.Reset();
  }
  _sharedData = sharedData;
  if (!_sharedData) return;
  ListenUpgradeEnd();
  UpdateWallVisual(Level());
  ListenInputEvents();
  TryBindWalls(_sharedData->VillageBuilding ? _sharedData->VillageBuilding->GetMidPoint() : RecordMidPoint());
}

void VillageBinderWallController::OnEnable() {
  // Back after a disable: the listeners it had before.
  if (_mapInputAction) ListenHubEvents();
  if (_sharedData) {
    ListenUpgradeEnd();
    ListenInputEvents();
  }
}

void VillageBinderWallController::OnDisable() {
  // The emptied lists are also what lets OnEnable subscribe again, since the Listen methods skip a
  // filled one.
  hubListeners_.clear();
  inputListeners_.clear();
  upgradeEndListener_.Reset();
}

void VillageBinderWallController::ListenHubEvents() {
  if (!_mapInputAction || !hubListeners_.empty()) return;
  hubListeners_.push_back(
      _mapInputAction->OnStartWallMove.Add([this](Cell cell) { UpdateBindsWithMidPoint(cell, false); }));
  hubListeners_.push_back(
      _mapInputAction->OnEndWallMove.Add([this](Cell cell) { UpdateBindsWithMidPoint(cell, true); }));
}

void VillageBinderWallController::ListenUpgradeEnd() {
  if (!_sharedData || upgradeEndListener_) return;
  upgradeEndListener_ = _sharedData->EventData.OnBuildUpgradeEnd.Add([this] { UpdateWallVisual(Level()); });
}

void VillageBinderWallController::ListenInputEvents() {
  if (!_sharedData || !inputListeners_.empty()) return;
  BuildingEventData& events = _sharedData->EventData;
  inputListeners_.push_back(events.OnMoveBegin.Add([this](Cell cell) { TryBindWalls(cell); }));
  inputListeners_.push_back(events.OnMoving.Add([this](Cell cell) { TryBindWalls(cell); }));
  // The end event carries no cell, so the pieces are bound at the midpoint the record holds by
  // then.
  inputListeners_.push_back(events.OnMoveEnd.Add([this] { TryBindWalls(RecordMidPoint()); }));
  if (_mapInputAction)
    inputListeners_.push_back(
        _mapInputAction->OnHoldingDone.Add([this](Cell cell) { UpdateBindsWithMidPoint(cell, true); }));
}

int VillageBinderWallController::Level() const {
  // Without a record the wall is drawn as level 1, the first level that has sprites.
  return _sharedData && _sharedData->DynamicData ? _sharedData->DynamicData->commonContent.level : 1;
}

VillageBinderWallController::Cell VillageBinderWallController::RecordMidPoint() const {
  return _sharedData && _sharedData->DynamicData ? _sharedData->DynamicData->commonContent.GetMidPoint() : Cell{};
}

// Gives null for any other direction, such as a diagonal, and for a side whose piece is not
// assigned.
engine::GameObject* VillageBinderWallController::Binder(Cell direction) const {
  for (const Side& side : _sideBinders)
    if (side.direction == direction) return this->*side.piece;
  return nullptr;
}

void VillageBinderWallController::SetBinder(const Side& side, bool shown) {
  if (engine::GameObject* piece = this->*side.piece) piece->SetActive(shown);
}

bool VillageBinderWallController::HoldsWall(Cell cell) const {
  if (!_gameGrid) return false;
  // Read in place: every wall rereads its four sides at each wall move's end.
  const Map::MapGrid& grid = _gameGrid->GetMapGrid();
  // Must come before Node: a wall at the map's edge also asks about cells beyond it, which count
  // as holding no wall.
  if (!grid.IsInside(cell)) return false;
  int category = 0;
  int type = 0;
  Core::BuildingIdGenerator::GetBuildingType(grid.Node(cell.x, cell.y).BuildingID, category, type);
  return category == static_cast<int>(Global::Data::BuildingCategory::Wall);
}

void VillageBinderWallController::ResetBinders() {
  for (const Side& side : _sideBinders) SetBinder(side, false);
}

void VillageBinderWallController::TryBindWalls(Cell midPoint) {
  // Each piece is set once, shown or hidden (a reset first would flip every
  // shown piece off and on again); a side off the grid stays hidden.
  for (const Side& side : _sideBinders) SetBinder(side, HoldsWall(midPoint + side.direction));
}

void VillageBinderWallController::UpdateBindsWithMidPoint(Cell otherMidPoint, bool isActive) {
  // The record is where the wall stands; none before the wall started.
  if (!_sharedData || !_sharedData->DynamicData) return;
  const Cell m = RecordMidPoint();
  // The grid is read first and then overridden. For a wall at (4, 4) and another at (5, 4),
  // isActive true shows the right piece even if the grid has no wall at (5, 4). With isActive
  // false all four pieces end hidden: this call hides those without a neighbouring wall, and
  // CheckForMultipleNeighbors hides the rest.
  TryBindWalls(m);
  UpdateBinders(m, otherMidPoint, isActive);
  CheckForMultipleNeighbors(m, isActive);
}

void VillageBinderWallController::UpdateBinders(Cell midPoint, Cell otherMidPoint, bool isActive) {
  // At most one side can match. From (4, 4), a wall at (5, 5) or farther away matches none and
  // changes nothing.
  for (const Side& side : _sideBinders)
    if (otherMidPoint == midPoint + side.direction) SetBinder(side, isActive);
}

void VillageBinderWallController::CheckForMultipleNeighbors(Cell midPoint, bool isActive) {
  for (const Side& side : _sideBinders)
    if (HoldsWall(midPoint + side.direction)) SetBinder(side, isActive);
}

void VillageBinderWallController::UpdateWallVisual(int level) {
  if (!visualData) return;
  // The three arrays run right, up, left, down and are matched by index, so an entry moved in one
  // must move in all of them.
  const Global::Data::WallAxisSpriteData* sprites[] = {
      &visualData->GetRightSideBinderSprite(level), &visualData->GetUpSideBinderSprite(level),
      &visualData->GetLeftSideBinderSprite(level), &visualData->GetDownSideBinderSprite(level)};
  engine::SpriteRenderer* mains[] = {rightSideBinderSprite, upSideBinderSprite, leftSideFakeBinderSprite,
                                     downSideFakeBinderSprite};
  engine::SpriteRenderer* shadows[] = {rightSideBinderSpriteShadow, upSideBinderSpriteShadow,
                                       leftSideFakeBinderSpriteShadow, downSideFakeBinderSpriteShadow};
  for (int i = 0; i < 4; ++i) {
    if (mains[i]) mains[i]->sprite = engine::Sprite::Get(sprites[i]->mainSprite);
    if (shadows[i]) shadows[i]->sprite = engine::Sprite::Get(sprites[i]->shadowSprite);
  }
}

}  // namespace InVillage::Buildings
