/*
 * Compares the distance to the target with the same sum the movement part gives its agent, so the
 * soldier attacks about where it halts. Changes go out through OnChangeState, which the animation
 * part follows.
 */
#include "game/battle/soldier/WarZoneSoldierState.h"

#include "engine/core/Transform.h"
#include "game/battle/soldier/WarZoneSoldier.h"
#include "game/battle/soldier/WarZoneSoldierSharedData.h"
#include "game/battle/targets/ITarget.h"

namespace WarZone {

WarZoneSoldierState::WarZoneSoldierState(WarZoneSoldierSharedData* sharedData) : _sharedData(sharedData) {
  if (_sharedData) _sharedData->soldierState = this;
}

void WarZoneSoldierState::SetCurrentState(SoldierState state) {
  if (state == _currentState) return;
  _currentState = state;
  _onChangeState.Invoke(state);
}

void WarZoneSoldierState::OnUpdate() {
  ITarget* target = _sharedData ? _sharedData->Target() : nullptr;
  if (!target || !target->Transform() || !_sharedData->warZoneSoldier) return;
  const float d =
      engine::Vector3::Distance(_sharedData->warZoneSoldier->transform()->position(), target->Transform()->position());
  // With a stop distance of 2.75 and an offset of 0.5, it attacks at 3.25 and walks at 3.3, also
  // when a target moves away again.
  SetCurrentState(d <= _sharedData->stopDistance + target->Offset() ? SoldierState::Attack : SoldierState::Move);
}

}  // namespace WarZone
