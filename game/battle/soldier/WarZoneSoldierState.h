// A soldier's choice, every frame, between walking to its target and
// attacking it: attack within its stop distance plus the target's offset.
#pragma once

#include "engine/core/Event.h"
#include "game/battle/soldier/SoldierState.h"

namespace WarZone {

class WarZoneSoldierSharedData;

class WarZoneSoldierState {
 public:
  explicit WarZoneSoldierState(WarZoneSoldierSharedData* sharedData);

  SoldierState CurrentState() const { return _currentState; }
  // An equal value does nothing; else it is stored, then OnChangeState raised.
  void SetCurrentState(SoldierState state);
  engine::Event<SoldierState>& OnChangeState() { return _onChangeState; }

  // Without a target nothing changes.
  void OnUpdate();

 private:
  WarZoneSoldierSharedData* _sharedData = nullptr;
  SoldierState _currentState = SoldierState::Idle;
  engine::Event<SoldierState> _onChangeState;
};

}  // namespace WarZone
