/*
 * Feeds the animator from two sources: state changes set the walking and attacking flags and the
 * playback speed, while physics steps set the direction toward the target. Initialize has to run
 * once the soldier's state exists, because it subscribes only to a state it finds in the shared
 * data. Without an animator the handlers return early.
 */
#include "game/battle/soldier/WarZoneSoldierAnimation.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "game/battle/soldier/WarZoneSoldierSharedData.h"
#include "game/battle/soldier/WarZoneSoldierState.h"
#include "game/battle/targets/ITarget.h"
#include "game/data/types/SoldierTypeData.h"

namespace WarZone {

// The parameter names are hashed once here, so the setters called on each physics step need no
// string.
WarZoneSoldierAnimation::WarZoneSoldierAnimation()
    : _isWalkingHash(engine::Animator::StringToHash("IsWalking")),
      _xDirectionHash(engine::Animator::StringToHash("XDirection")),
      _zDirectionHash(engine::Animator::StringToHash("ZDirection")),
      _isAttackingHash(engine::Animator::StringToHash("IsAttacking")) {}

bool WarZoneSoldierAnimation::Initialize(WarZoneSoldierSharedData* sharedData) {
  if (!sharedData) return false;
  _sharedData = sharedData;
  if (animator && sharedData->typeData)
    animator->setRuntimeAnimatorController(sharedData->typeData->GetSoldierAnimatorDataByLevel(sharedData->level));
  if (sharedData->soldierState)
    _stateHandler =
        sharedData->soldierState->OnChangeState().Add([this](SoldierState state) { OnChangeStateHandler(state); });
  _angle = sharedData->typeData ? sharedData->typeData->OffSet() : 0;
  return true;
}

void WarZoneSoldierAnimation::OnChangeStateHandler(SoldierState state) {
  if (!animator) return;
  // The kind's attack speed applies in Attack alone; any other state puts the speed back to 1, or
  // walking would play at the attack's pace.
  animator->speed = state == SoldierState::Attack && _sharedData && _sharedData->typeData
                        ? _sharedData->typeData->AttackAnimationSpeed()
                        : 1.0f;
  animator->SetBool(_isWalkingHash, state == SoldierState::Move);
  animator->SetBool(_isAttackingHash, state == SoldierState::Attack);
}

// Sets the same flags as entering Attack does, but leaves the playback speed as it is.
void WarZoneSoldierAnimation::OnAttack() {
  if (!animator) return;
  animator->SetBool(_isWalkingHash, false);
  animator->SetBool(_isAttackingHash, true);
}

void WarZoneSoldierAnimation::OnMoveStart() {
  if (!animator) return;
  animator->SetBool(_isWalkingHash, true);
  animator->SetBool(_isAttackingHash, false);
}

void WarZoneSoldierAnimation::OnEndWar() {
  if (!animator) return;
  animator->SetBool(_isWalkingHash, false);
  animator->SetBool(_isAttackingHash, false);
}

void WarZoneSoldierAnimation::FixedUpdate() {
  if (!animator || !_sharedData) return;
  ITarget* target = _sharedData->Target();
  // Without a target the last direction stays in the animator, so the soldier keeps its facing.
  if (!target || !target->Transform()) return;
  const engine::Vector3 d = (target->Transform()->position() - transform()->position()).normalized();
  if (_offsetOn) {
    animator->SetFloat(_xDirectionHash, d.x);
    animator->SetFloat(_zDirectionHash, d.z);
    return;
  }
  // Turns degrees into radians for the rotation below. At 90 degrees a target straight along z,
  // direction (0, 0, 1), gives x = 1 and z = 0.
  const float a = static_cast<float>(_angle) * 0.017453292f;
  animator->SetFloat(_xDirectionHash, d.x * std::cos(a) + d.z * std::sin(a));
  animator->SetFloat(_zDirectionHash, d.z * std::cos(a) - d.x * std::sin(a));
}

void WarZoneSoldierAnimation::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::K)) return;
  _angle += 45;
  // Soldiers of the kind made later start at the new angle too.
  if (_sharedData && _sharedData->typeData) _sharedData->typeData->ChangeOffSet(_angle);
  // Wraps after the kind has been given the angle: from 315 the kind receives 360 while this
  // soldier goes on with 0, which is the same facing.
  if (_angle >= 360) _angle -= 360;
}

void WarZoneSoldierAnimation::OnDestroy() { _stateHandler.Reset(); }

}  // namespace WarZone
