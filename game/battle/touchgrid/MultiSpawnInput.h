// Soldier requests from touches, each finger on its own: a tap within the
// tolerance asks for one soldier where it ended, a finger held in place for
// holdTime asks for one every soldierSpawnTimeRate seconds. The hub, the
// provider and the callback's targets must outlive it.
#pragma once

#include <functional>
#include <map>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"
#include "game/battle/touchgrid/ISpawnInput.h"

namespace InVillage {
class MapInputAction;
}

namespace WarZone {

class SoldierInputDataProvider;

struct TouchData {
  engine::Vector2 DownPosition;
  float CurrentHoldingTime = 0;
  float CurrentSpawnRate = 0;
};

class MultiSpawnInput final : public ISpawnInput {
 public:
  using SpawnCallback = std::function<void(engine::Vector2)>;

  // fixedDistanceTolerance in screen pixels.
  MultiSpawnInput(InVillage::MapInputAction& mapInputAction, SoldierInputDataProvider& inputDataProvider,
                  float fixedDistanceTolerance, SpawnCallback trySpawnSoldier);

  void HandleInput() override;

  void OnTouchDown(const engine::Touch& touch);
  void OnTouchHold(const engine::Touch& touch);
  void OnTouchUp(const engine::Touch& touch);

  // The fingers being followed, by finger id.
  const std::map<int, TouchData>& activeTouches() const { return _activeTouches; }

 private:
  std::map<int, TouchData> _activeTouches;
  float _fixedDistanceTolerance;
  InVillage::MapInputAction* _mapInputAction;
  SoldierInputDataProvider* _inputDataProvider;
  SpawnCallback _trySpawnSoldier;
};

}  // namespace WarZone
