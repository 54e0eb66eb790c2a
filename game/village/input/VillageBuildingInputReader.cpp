/*
 * Registers the building with the selection filter, answers its hit tests, and passes its calls on
 * as events on the building's shared data. Selecting or holding stores the offset between the
 * pointer cell and the midpoint, and OnMove subtracts it, so one of those calls has to come before
 * a move. Distances are measured per axis from the midpoint, which is read from the transform at
 * each call and so follows the building as it moves.
 */
#include "game/village/input/VillageBuildingInputReader.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Transform.h"
#include "game/core/audio/GameSoundType.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/startup/audio/AudioManager.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/input/VillageBuildingsInputFilter.h"
#include "game/village/map/GameGrid.h"

namespace InVillage::Buildings {

using Global::Data::BuildingCategory;

void VillageBuildingInputReader::Construct(VillageBuildingsInputFilter* inputFilter, Map::GameGrid* gameGrid,
                                           Core::AudioManager* audioManager) {
  _inputFilter = inputFilter;
  _gameGrid = gameGrid;
  _audioManager = audioManager;
}

void VillageBuildingInputReader::BuildInitialize(Cell) { Register(); }

void VillageBuildingInputReader::LoadInitialize(Cell) { Register(); }

void VillageBuildingInputReader::Register() {
  // Construct has to run before initialization: without a filter the reader is published but the
  // building is not registered.
  if (!SharedData()) return;
  SharedData()->InputReader = this;
  if (_inputFilter && !registered_) {
    // Assign first, because the slot read on the next line is the one the filter gave this
    // building.
    _inputFilter->AssignBuilding(SharedData());
    filterSlot_ = SharedData()->InputFilterSlot;
    registered_ = true;
  }
}

void VillageBuildingInputReader::OnDestroy() {
  // With the slot it was given: the shared data is cold by now in a big
  // village's unload.
  if (registered_ && _inputFilter) _inputFilter->RemoveBuilding(SharedData(), filterSlot_);
  registered_ = false;
}

float VillageBuildingInputReader::GetRadius(int scale) {
  // The general formula would give 1.5 here. Since callers compare with a strict less-than, scale
  // 1 covers distance 0, scale 3 (radius 2) covers distances 0 and 1, and scale 4 (radius 2.5)
  // covers 0 to 2.
  if (scale == 2) return 1.0f;
  return static_cast<float>(scale) * 0.5f + 0.5f;
}

int VillageBuildingInputReader::Scale() const {
  const BuildingSharedData* shared = SharedData();
  // Without type data the building counts as one cell.
  return shared && shared->TypeData ? shared->TypeData->scale : 1;
}

VillageBuildingInputReader::Cell VillageBuildingInputReader::MidPoint() const {
  const engine::Vector3 p = transform()->position();
  // World z becomes the cell's y, which is why the hit test pairs p.y with dz.
  return {static_cast<int>(p.x), static_cast<int>(p.z)};
}

bool VillageBuildingInputReader::IsSelectBuilding(Cell p) const {
  const Cell m = MidPoint();
  const int s = Scale();
  const int dx = std::abs(p.x - m.x);
  const int dz = std::abs(p.y - m.y);
  // Scale 2 takes the 3 by 3 cells around the midpoint outright. Cells at distance 2 count when
  // the grid accepts them for a size of 2.
  if (s == 2) {
    if (dx <= 1 && dz <= 1) return true;
    if (dx > 2 || dz > 2) return false;
    return _gameGrid && _gameGrid->CanBuildableNodes(p, 2);
  }
  // For scale 3 the radius is 2: distances 0 and 1 are the footprint, 2 is the ring that needs a
  // free cell, and 3 misses.
  const float r = GetRadius(s);
  const float fx = static_cast<float>(dx);
  const float fz = static_cast<float>(dz);
  if (fx < r && fz < r) return true;
  if (fx < r + 1 && fz < r + 1) {
    // A free cell right next to the footprint still means this building.
    Map::GameNode node;
    return _gameGrid && _gameGrid->TryGetMapNode(p, node) && node.IsBuildable();
  }
  return false;
}

VillageBuildingInputReader::Cell VillageBuildingInputReader::ConvertMidPointIfIsInTrueRange(Cell p) const {
  const Cell m = MidPoint();
  const float r = GetRadius(Scale());
  if (static_cast<float>(std::abs(m.x - p.x)) < r && static_cast<float>(std::abs(m.y - p.y)) < r) return p;
  // Both axes step, even if one was already in range. With scale 3 and midpoint (10, 10), the cell
  // (12, 10) becomes (11, 11).
  p.x += m.x - p.x < 0 ? -1 : 1;
  p.y += m.y - p.y < 0 ? -1 : 1;
  return p;
}

void VillageBuildingInputReader::OnSelect(Cell p) {
  const Cell m = MidPoint();
  const Cell q = ConvertMidPointIfIsInTrueRange(p);
  // Uses the stepped cell, so a tap on the ring gives a smaller offset than the raw cell would.
  _offset = {q.x - m.x, q.y - m.y};
  if (!SharedData()) return;
  SharedData()->EventData.OnSelected.Invoke(true);
  SharedData()->EventData.OnMoveBegin.Invoke(m);
}

void VillageBuildingInputReader::OnHoldingBegin(Cell p) {
  const Cell m = MidPoint();
  // Taken from the raw cell, unlike in OnSelect; the stepped cell goes to the move-begin event
  // instead.
  _offset = {p.x - m.x, p.y - m.y};
  const Cell q = ConvertMidPointIfIsInTrueRange(p);
  if (!SharedData()) return;
  SharedData()->EventData.OnMoveBegin.Invoke(q);
  SharedData()->EventData.OnHoldingBegin.Invoke();
}

void VillageBuildingInputReader::OnUpdateSelection(Cell p) {
  // A one-cell building keeps the offset it was selected with.
  if (Scale() == 1) return;
  const Cell m = MidPoint();
  _offset = {p.x - m.x, p.y - m.y};
}

void VillageBuildingInputReader::OnMove(Cell p) {
  // Keeps the grabbed spot under the pointer: midpoint (10, 10) held at (11, 10) gives offset (1,
  // 0), so a pointer at (15, 12) reports (14, 12).
  if (SharedData()) SharedData()->EventData.OnMoving.Invoke(Cell{p.x - _offset.x, p.y - _offset.y});
}

void VillageBuildingInputReader::OnHoldingIdle() {
  if (SharedData()) SharedData()->EventData.OnHoldingIdle.Invoke();
}

void VillageBuildingInputReader::OnDeselect() {
  if (SharedData()) {
    // The move ends before the selection is withdrawn, so move-end listeners run ahead of the
    // deselection.
    SharedData()->EventData.OnMoveEnd.Invoke();
    SharedData()->EventData.OnSelected.Invoke(false);
  }
  // Plays on each deselection, whether or not the building was moved.
  if (_audioManager) _audioManager->PlaySfx(Core::GameSoundType::BuildingDragMove);
}

void VillageBuildingInputReader::OnCollect() {
  if (SharedData()) SharedData()->EventData.OnCollect.Invoke();
}

void VillageBuildingInputReader::PlaySfx() {
  // The category comes from the type data, so a building without it stays silent.
  if (!_audioManager || !SharedData() || !SharedData()->TypeData) return;
  switch (SharedData()->TypeData->category) {
    case BuildingCategory::Resources:
      _audioManager->PlaySfx(Core::GameSoundType::BuildSelectResource);
      break;
    case BuildingCategory::Defence:
      _audioManager->PlaySfx(Core::GameSoundType::BuildSelectDefence);
      break;
    case BuildingCategory::Army:
      _audioManager->PlaySfx(Core::GameSoundType::BuildSelectArmy);
      break;
    case BuildingCategory::Hall:
      _audioManager->PlaySfx(Core::GameSoundType::TownHallSelect);
      break;
    case BuildingCategory::Uniques:
      _audioManager->PlaySfx(Core::GameSoundType::HutSelect);
      break;
    default:
      break;
  }
}

}  // namespace InVillage::Buildings
