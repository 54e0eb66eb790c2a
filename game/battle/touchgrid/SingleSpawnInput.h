// Soldier requests from the primary pointer button: a tap that stays within
// the tolerance asks for one soldier where it was released; a press held in
// place for holdTime asks for one every soldierSpawnTimeRate seconds while it
// lasts. The hub, the provider and the callback's targets must outlive it.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/battle/touchgrid/ISpawnInput.h"

namespace InVillage {
class MapInputAction;
}

namespace WarZone {

class SoldierInputDataProvider;

class SingleSpawnInput final : public ISpawnInput {
 public:
  using SpawnCallback = std::function<void(engine::Vector2)>;

  // fixedDistanceTolerance in screen pixels.
  SingleSpawnInput(InVillage::MapInputAction& mapInputAction, SoldierInputDataProvider& inputDataProvider,
                   float fixedDistanceTolerance, SpawnCallback trySpawnSoldier);

  void HandleInput() override;

  void OnInputDown();
  void OnInputHold();
  void OnInputUp();
  void ResetHoldState();
  void ResetInputState();

  float currentHoldingTime() const { return _currentHoldingTime; }
  float currentSoldierSpawnTimeRate() const { return _currentSoldierSpawnTimeRate; }
  engine::Vector2 downPosition() const { return _downPos; }
  engine::Vector2 upPosition() const { return _upPos; }

 private:
  float _currentHoldingTime = 0;
  float _currentSoldierSpawnTimeRate = 0;
  float _fixedDistanceTolerance;
  engine::Vector2 _downPos;
  engine::Vector2 _upPos;
  InVillage::MapInputAction* _mapInputAction;
  SoldierInputDataProvider* _inputDataProvider;
  SpawnCallback _trySpawnSoldier;
};

}  // namespace WarZone
