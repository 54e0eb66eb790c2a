/*
 * Routes the map hub's pointer events to the input reader of the building they concern. A cell is
 * matched against the registered buildings, and the match becomes _activeSelectedBuilding, the one
 * that later drags and the release act on. _canMove gates the drags, and _buildProcessingBuilding,
 * set from spawn until confirm or cancel, blocks taps and new holds. Buildings register themselves
 * through AssignBuilding and must leave through RemoveBuilding before their shared data goes,
 * since plain pointers to it are kept here.
 */
#include "game/village/input/VillageBuildingsInputFilter.h"

#include <algorithm>
#include <cstddef>
#include <cmath>

#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/input/VillageBuildingInputReader.h"

namespace InVillage {

using Buildings::VillageBuildingInputReader;

// Call once: each call appends another set of subscriptions, and a second set would handle each
// event twice.
void VillageBuildingsInputFilter::Construct(Map::GameGrid* gameGrid, MapInputAction* mapInputAction,
                                            UIButtonActionManager* buttonActionManager,
                                            UIBuildingButtonActionManager* uiBuildingButtonActionManager) {
  _gameGrid = gameGrid;
  _mapInputAction = mapInputAction;
  _buttonActionManager = buttonActionManager;
  _uiBuildingButtonActionManager = uiBuildingButtonActionManager;
  SubscribeInputActions();
  SubscribeBuildingProcessActions();
  if (_buttonActionManager)
    _subscriptions.push_back(_buttonActionManager->OnPanelOpenButtonClick.Add(
        [this](UIPanelEnum panel) { OnPanelOpenButtonClickHandler(panel); }));
}

void VillageBuildingsInputFilter::SubscribeInputActions() {
  if (!_mapInputAction) return;
  _subscriptions.push_back(_mapInputAction->OnSelectNode.Add([this](Cell c) { OnSelectNode(c); }));
  _subscriptions.push_back(_mapInputAction->OnHoldingBegin.Add([this](Cell c) { OnHoldingBegin(c); }));
  _subscriptions.push_back(_mapInputAction->OnHoldingAndMoving.Add([this](Cell c) { OnHoldingAndMoving(c); }));
  _subscriptions.push_back(_mapInputAction->OnHoldingDone.Add([this](Cell c) { OnHoldingDone(c); }));
}

void VillageBuildingsInputFilter::SubscribeBuildingProcessActions() {
  if (!_mapInputAction) return;
  _subscriptions.push_back(
      _mapInputAction->OnSpawnNewBuilding.Add([this](SharedData* b, Cell c) { OnSpawnNewBuildingHandler(b, c); }));
  _subscriptions.push_back(_mapInputAction->OnCancelBuildingBuild.Add([this] { OnCancelBuildingBuildHandler(); }));
  _subscriptions.push_back(_mapInputAction->OnCompleteNewBuildBuilding.Add(
      [this](Global::Data::BuildingContentPtr r) { OnCompleteBuildBuildingHandler(std::move(r)); }));
}

bool VillageBuildingsInputFilter::IsListed(const SharedData* sharedData) const {
  return IsListedAt(sharedData, sharedData->InputFilterSlot);
}

// The lower bound is tested first because the subtraction is unsigned and would wrap. With base 3
// and four entries, slots 3 to 6 are in range. The pointer is only compared, so the shared data
// itself is not read.
bool VillageBuildingsInputFilter::IsListedAt(const SharedData* sharedData, size_t slot) const {
  return slot >= _slotBase && slot - _slotBase < _buildings.size() && _buildings[slot - _slotBase] == sharedData;
}

void VillageBuildingsInputFilter::AssignBuilding(SharedData* sharedData) {
  if (!sharedData || IsListed(sharedData)) return;
  // The slot counts from the base, not from the list's start: with base 3 and four entries the new
  // building gets 7 and sits at index 4.
  sharedData->InputFilterSlot = _slotBase + _buildings.size();
  _buildings.push_back(sharedData);
}

void VillageBuildingsInputFilter::RemoveBuilding(SharedData* sharedData) {
  RemoveBuilding(sharedData, sharedData ? sharedData->InputFilterSlot : SharedData::kNoSlot);
}

void VillageBuildingsInputFilter::RemoveBuilding(SharedData* sharedData, size_t slot) {
  // Compaction may have renumbered the building since the caller noted its slot, so a slot that
  // fails the test is replaced by the current one. If that fails too, the list stays as it is and
  // only the selection and placement are cleared.
  if (sharedData && !IsListedAt(sharedData, slot)) slot = sharedData->InputFilterSlot;
  if (sharedData && IsListedAt(sharedData, slot)) {
    _buildings[slot - _slotBase] = nullptr;
    // Compacts once holes exceed half of the list: with five entries the second hole gives 4 > 5
    // and waits, the third gives 6 > 5 and compacts.
    if (++_buildingHoles * 2 > _buildings.size()) CompactBuildings();
  }
  if (_activeSelectedBuilding && SameBuilding(_activeSelectedBuilding, sharedData)) ClearSelection();
  // The shared data goes with its building: keep no pointer to it.
  if (_buildProcessingBuilding == sharedData) _buildProcessingBuilding = nullptr;
}

// Two shared data objects count as one building when their records carry the same unique id.
// Without both records only the same pointer matches.
bool VillageBuildingsInputFilter::SameBuilding(const SharedData* a, const SharedData* b) {
  if (a == b) return true;
  if (!a || !b || !a->DynamicData || !b->DynamicData) return false;
  return a->DynamicData->commonContent.uniqueId == b->DynamicData->commonContent.uniqueId;
}

void VillageBuildingsInputFilter::CompactBuildings() {
  size_t front = 0;
  while (front < _buildings.size() && !_buildings[front]) ++front;
  // All holes lie at the front when the leading nulls account for every one. With base 0 and the
  // first three of five removed, the base becomes 3 and the two survivors keep slots 3 and 4 at
  // indexes 0 and 1.
  if (front == _buildingHoles) {
    _buildings.erase(_buildings.begin(), _buildings.begin() + static_cast<std::ptrdiff_t>(front));
    _slotBase += front;
  } else {
    size_t kept = 0;
    for (SharedData* b : _buildings)
      if (b) {
        // Survivors close up in order and get new slots. With base 0 and holes at 1, 2 and 4, the
        // building at 3 moves to 1. The write index never passes the read index, so this works in
        // place.
        b->InputFilterSlot = _slotBase + kept;
        _buildings[kept++] = b;
      }
    _buildings.resize(kept);
  }
  _buildingHoles = 0;
}

std::vector<VillageBuildingsInputFilter::SharedData*> VillageBuildingsInputFilter::Buildings() const {
  std::vector<SharedData*> out;
  out.reserve(_buildings.size() - _buildingHoles);
  for (SharedData* b : _buildings)
    if (b) out.push_back(b);
  return out;
}

// A building without an input reader is never returned, which is why callers use the result's
// reader without a test.
VillageBuildingsInputFilter::SharedData* VillageBuildingsInputFilter::FindBuilding(Cell cell) const {
  for (SharedData* b : _buildings)
    if (b && b->InputReader && b->InputReader->IsSelectBuilding(cell)) return b;
  return nullptr;
}

bool VillageBuildingsInputFilter::IsActiveBuildingIsInPoint(Cell cell) const {
  return _activeSelectedBuilding && _activeSelectedBuilding->InputReader &&
         _activeSelectedBuilding->InputReader->IsSelectBuilding(cell);
}

// Only forgets the selection: telling the reader and closing the panel are left to the caller, and
// a placement in progress is untouched.
void VillageBuildingsInputFilter::ClearSelection() {
  _activeSelectedBuilding = nullptr;
  _canMove = false;
}

void VillageBuildingsInputFilter::CloseDownPanel() {
  if (_uiBuildingButtonActionManager) _uiBuildingButtonActionManager->OnCloseBuildingDownPanel.Invoke();
}

void VillageBuildingsInputFilter::OpenDownPanel(SharedData* building) {
  if (_uiBuildingButtonActionManager) _uiBuildingButtonActionManager->OnOpenBuildingDownPanel.Invoke(building);
}

// The reader is told first, while the pointer is still set. The empty-node event also goes out
// when the tap hit a building, since OnSelectNode deselects before it selects another.
void VillageBuildingsInputFilter::Deselect() {
  if (_activeSelectedBuilding && _activeSelectedBuilding->InputReader)
    _activeSelectedBuilding->InputReader->OnDeselect();
  CloseDownPanel();
  ClearSelection();
  if (_mapInputAction) _mapInputAction->OnSelectedEmptyNode.Invoke();
}

void VillageBuildingsInputFilter::TrySelectOrCollect(Cell cell) {
  // Kept in a local so that the test after OnSelectBuilding can tell whether a listener changed
  // the selection.
  SharedData* b = _activeSelectedBuilding;
  if (!b || !b->InputReader) return;
  // A successful collect uses up the tap: the building is not selected and no panel opens.
  if (b->TryCollect()) {
    b->InputReader->OnCollect();
    ClearSelection();
    return;
  }
  b->InputReader->PlaySfx();
  OnSelectBuilding.Invoke(b);
  // A listener may have destroyed the building; nothing more to do then.
  if (_activeSelectedBuilding != b) return;
  b->InputReader->OnSelect(cell);
  OpenDownPanel(b);
  _canMove = true;
}

void VillageBuildingsInputFilter::OnSelectNode(Cell q) {
  if (_buildProcessingBuilding) return;
  if (_activeSelectedBuilding) {
    SharedData* f = FindBuilding(q);
    if (!f) {
      Deselect();
      return;
    }
    // Compared before Deselect, which clears the selection. A tap on the building already selected
    // therefore just deselects it.
    const bool other = !SameBuilding(f, _activeSelectedBuilding);
    Deselect();
    if (other) {
      _activeSelectedBuilding = f;
      TrySelectOrCollect(q);
    }
    return;
  }
  _activeSelectedBuilding = FindBuilding(q);
  if (_activeSelectedBuilding)
    TrySelectOrCollect(q);
  else
    CloseDownPanel();
}

void VillageBuildingsInputFilter::OnHoldingBegin(Cell q) {
  if (_buildProcessingBuilding) return;
  if (_activeSelectedBuilding) {
    SharedData* f = FindBuilding(q);
    if (!f) return;
    if (!SameBuilding(f, _activeSelectedBuilding)) {
      if (_activeSelectedBuilding->InputReader) _activeSelectedBuilding->InputReader->OnDeselect();
      CloseDownPanel();
      _activeSelectedBuilding = f;
      // Collecting ends the hold here: the selection and _canMove are cleared, so the drag steps
      // that follow move nothing.
      if (f->TryCollect()) {
        f->InputReader->OnCollect();
        ClearSelection();
        return;
      }
    }
    _activeSelectedBuilding->InputReader->OnUpdateSelection(q);
  } else {
    SharedData* f = FindBuilding(q);
    if (!f) return;
    _activeSelectedBuilding = f;
    if (f->TryCollect()) {
      f->InputReader->OnCollect();
      ClearSelection();
      return;
    }
    f->InputReader->PlaySfx();
    OnSelectBuilding.Invoke(f);
    // A listener may have removed the building or changed the selection, and then no hold may
    // start on it.
    if (_activeSelectedBuilding != f) return;
    f->InputReader->OnHoldingBegin(q);
  }
  _canMove = true;
  _startedMidPoint = q;
}

void VillageBuildingsInputFilter::OnHoldingAndMoving(Cell q) {
  if (_activeSelectedBuilding && _canMove && _activeSelectedBuilding->InputReader)
    _activeSelectedBuilding->InputReader->OnMove(q);
}

void VillageBuildingsInputFilter::OnHoldingDone(Cell q) {
  if (_activeSelectedBuilding && !_buildProcessingBuilding && _activeSelectedBuilding->InputReader) {
    const float dx = static_cast<float>(q.x - _startedMidPoint.x);
    const float dz = static_cast<float>(q.y - _startedMidPoint.y);
    // Cells are whole numbers, so only a release on the starting cell passes: from (5, 5) to (5,
    // 5) is 0, while (6, 5) is already 1. A drag that returns to its start counts as well.
    if (_canMove && std::sqrt(dx * dx + dz * dz) <= 0.1f) {
      _activeSelectedBuilding->InputReader->OnDeselect();
      CloseDownPanel();
      ClearSelection();
    } else {
      // Also reached when the hold began on empty ground with a building selected. The start is
      // then still (-1, -1), so a release at (5, 5) measures about 8.5 and the selection stays.
      _activeSelectedBuilding->InputReader->OnHoldingIdle();
      OpenDownPanel(_activeSelectedBuilding);
    }
  }
  _startedMidPoint = {-1, -1};
}

// The new building becomes both selected and in placement. _canMove has to be set here because
// OnHoldingBegin returns early during placement and would never set it.
void VillageBuildingsInputFilter::OnSpawnNewBuildingHandler(SharedData* building, Cell) {
  if (_activeSelectedBuilding && _activeSelectedBuilding->InputReader)
    _activeSelectedBuilding->InputReader->OnDeselect();
  _activeSelectedBuilding = building;
  _buildProcessingBuilding = building;
  _canMove = true;
}

void VillageBuildingsInputFilter::OnCancelBuildingBuildHandler() {
  _buildProcessingBuilding = nullptr;
  ClearSelection();
}

// Like a cancel, a confirmation leaves nothing selected, so the next tap starts afresh.
void VillageBuildingsInputFilter::OnCompleteBuildBuildingHandler(Global::Data::BuildingContentPtr) {
  _buildProcessingBuilding = nullptr;
  ClearSelection();
}

void VillageBuildingsInputFilter::OnPanelOpenButtonClickHandler(UIPanelEnum) {
  if (SharedData* placing = _buildProcessingBuilding) {
    if (placing->VillageBuilding) placing->VillageBuilding->DestroyBuilding();
    // This comes back through OnCancelBuildingBuildHandler, which clears the placement and the
    // selection; the block at the end is then left for an ordinary selected building.
    if (_mapInputAction) _mapInputAction->OnCancelBuildingBuild.Invoke();
  }
  _buildProcessingBuilding = nullptr;
  if (_activeSelectedBuilding) {
    if (_activeSelectedBuilding->InputReader) _activeSelectedBuilding->InputReader->OnDeselect();
    ClearSelection();
  }
}

}  // namespace InVillage
