// The building part that turns the selection filter's decisions into this
// building's selection, move, hold and collect callbacks. It answers the hit
// test (does a tapped cell mean this building) and keeps the offset between
// the pointer and the building's midpoint while it is dragged. It never reads
// the pointer itself: VillageBuildingsInputFilter calls it.
#pragma once

#include <cstddef>

#include "engine/core/Math.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace Core {
class AudioManager;
}

namespace InVillage {
class VillageBuildingsInputFilter;
namespace Map {
class GameGrid;
}
}  // namespace InVillage

namespace InVillage::Buildings {

class VillageBuildingInputReader : public VillageBuildingPart {
  // First: OnDestroy reads them for every building of a village, and the
  // engine asks only for a component's first lines ahead.
  bool registered_ = false;
  // The filter's slot for the building when it registered; the filter checks it.
  size_t filterSlot_ = static_cast<size_t>(-1);

 public:
  using Cell = engine::Vector2Int;

  void Construct(VillageBuildingsInputFilter* inputFilter, Map::GameGrid* gameGrid, Core::AudioManager* audioManager);

  // Both register the shared data with the filter.
  void BuildInitialize(Cell midPoint) override;
  void LoadInitialize(Cell midPoint) override;

  // Whether a tap on `cell` selects this building: its footprint, and the
  // free cells of the ring around it.
  bool IsSelectBuilding(Cell cell) const;
  void OnSelect(Cell cell);
  // A hold began on this building while it was already selected.
  void OnUpdateSelection(Cell cell);
  // A hold began on this building while it was not selected.
  void OnHoldingBegin(Cell cell);
  void OnMove(Cell cell);
  void OnHoldingIdle();
  void OnDeselect();
  void OnCollect();
  // The selection sound of the building's category (none for some).
  void PlaySfx();

  // The position as a cell, truncated toward zero.
  Cell MidPoint() const;
  Cell Offset() const { return _offset; }
  // 2 -> 1; any other scale s -> s * 0.5 + 0.5.
  static float GetRadius(int scale);

 protected:
  void OnDestroy() override;

 private:
  int Scale() const;
  // Steps a ring cell one cell toward the midpoint (a zero difference counts as +1).
  Cell ConvertMidPointIfIsInTrueRange(Cell cell) const;
  void Register();

  VillageBuildingsInputFilter* _inputFilter = nullptr;
  Map::GameGrid* _gameGrid = nullptr;
  Core::AudioManager* _audioManager = nullptr;
  Cell _offset;
};

}  // namespace InVillage::Buildings
