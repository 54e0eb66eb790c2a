/*
 * Carries out the moment an attack lands, one OnAttackTime per kind of soldier. Melee and mage hit
 * the current target at once through its OnTakeDamage event, the archer passes the damage on to an
 * arrow, and the bomber waits for a fuse and then searches all targets. Effects, sounds and the
 * camera shake are extras around the damage; the first three kinds do nothing without a current
 * target.
 */
#include "game/battle/attacks/AttackKinds.h"

#include <cmath>
#include <vector>

#include "engine/async/LoopAwaiter.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/effects/WarZoneEffectManager.h"
#include "game/battle/projectiles/WarZoneArrow.h"
#include "game/battle/projectiles/WarZoneArrowManager.h"
#include "game/battle/projectiles/WarZoneBomberVfxManager.h"
#include "game/battle/soldier/WarZoneSoldier.h"
#include "game/battle/soldier/WarZoneSoldierSharedData.h"
#include "game/battle/targets/ITarget.h"
#include "game/battle/targets/WarZoneTargetContainer.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "game/data/types/SoldierTypeData.h"
#include "game/startup/audio/AudioManager.h"

namespace WarZone {

namespace {

const engine::Vector3 kUp{0, 1, 0};

}  // namespace

void MeleeAttack::OnAttackTime() {
  ITarget* target = CurrentTarget();
  if (!target) return;
  const engine::Vector3 at = target->Transform()->position();
  // normalized() is the zero vector at 1e-5 or less.
  const engine::Vector3 direction = (at - transform()->position()).normalized();
  // The effect plays one unit above the target's position and points away from the attacker.
  if (_warZoneEffectManager && _sharedData->typeData)
    _warZoneEffectManager->PlayEffect(_sharedData->typeData->Type(), at + kUp, direction);
  target->OnTakeDamage().Invoke(Damage());
}

void MageAttack::OnAttackTime() {
  ITarget* target = CurrentTarget();
  if (!target) return;
  if (effect) {
    engine::Transform* beam = effect->transform();
    const engine::Vector3 to = target->Transform()->position() - beam->position();
    const float dx = to.x;
    const float dz = to.z;
    const float squared = dx * dx + dz * dz;
    // Only the horizontal direction counts, so the beam stays level. Within 0.1 units it is too
    // short to aim by, and the beam keeps its last rotation.
    if (squared > 0.01f) beam->setRotation(engine::Quaternion::LookRotation({dx, 0, dz}, kUp));
    const engine::Vector3 scale = beam->localScale();
    // Length goes into the z scale alone: offsets of 3 and 4 give a distance of 5, and times 0.05
    // a scale of 0.25.
    beam->setLocalScale({scale.x, scale.y, std::sqrt(squared) * scaleMultiplier});
    effect->Play();
  }
  if (_audioManager) _audioManager->PlaySfx(Core::GameSoundType::WitchAttack);
  target->OnTakeDamage().Invoke(Damage());
}

void ArcherAttack::Constructor(WarZoneArrowManager* arrowManager, WarZoneEffectManager* warZoneEffectManager,
                               Core::AudioManager* audioManager) {
  _arrowManager = arrowManager;
  _arrowEffectManager = warZoneEffectManager;
  _audioManager = audioManager;
}

void ArcherAttack::OnAttackTime() {
  ITarget* target = CurrentTarget();
  if (!target) return;
  WarZoneArrow* arrow = _arrowManager ? _arrowManager->GetArrow() : nullptr;
  if (!arrow) {
    // Logged once per archer, though each attack without an arrow is lost.
    if (!_reportedNoArrow) engine::Debug::LogError("An archer has no arrow to throw", this);
    _reportedNoArrow = true;
    return;
  }
  arrow->Initialize(_arrowEffectManager, _audioManager);
  arrow->transform()->setPosition(handPoint ? handPoint->position() : transform()->position());
  // The callback captures the manager instead of this, so an arrow still in flight does not need
  // its archer to return to the pool. The manager has to outlive the flight.
  WarZoneArrowManager* pool = _arrowManager;
  arrow->Throw(target, Damage(), [pool](WarZoneArrow* thrown) { pool->ReturnToPool(thrown); });
}

void BomberAttack::Constructor(WarZoneBomberVfxManager* manager, Core::AudioManager* audioManager) {
  _manager = manager;
  _audioManager = audioManager;
}

void BomberAttack::OnAttackTime() {
  // Stopping the old routine first keeps a single fuse alight; two would set off two blasts.
  if (_attackCoroutine.IsRunning()) engine::StopRoutine(this, _attackCoroutine);
  _attackCoroutine = engine::StartRoutine(this, WaitAttackEnumerator());
}

engine::Routine BomberAttack::WaitAttackEnumerator() {
  co_await engine::WaitForSecondsRealtime(kFuseSeconds);
  Attack();
}

// Runs when the fuse ends, so the current target is read now and may differ from the one at
// lighting. Without a target container nobody else is hit, but the bomber still takes its own
// damage.
void BomberAttack::Attack() {
  if (!_sharedData || !_sharedData->warZoneSoldier) return;
  WarZoneSoldier* bomber = _sharedData->warZoneSoldier;
  if (_manager) _manager->StartVfx(bomber->transform());
  if (_warZoneTargetContainer) {
    ITarget* current = CurrentTarget();
    // A stop distance of 2 and an offset of 0.5 reach 2.5; a target at exactly 2.5 is spared. The
    // current target only widens the reach and gets no hit outside the loop.
    const float reach = _sharedData->stopDistance + (current ? current->Offset() : 0.0f);
    const engine::Vector3 here = bomber->transform()->position();
    // A copy: the hits remove the fallen from the list.
    const std::vector<ITarget*> targets = _warZoneTargetContainer->GetTargets();
    for (ITarget* target : targets) {
      // Skips the bomber's own side, itself included, and targets whose transform is gone.
      if (target->OwnType() == bomber->OwnType() || !target->Transform()) continue;
      if (engine::Vector3::Distance(here, target->Transform()->position()) >= reach) continue;
      target->OnTakeDamage().Invoke(Damage());
      Events::EventBusProvider::Instance().Publish(Events::CameraShakeEvent{});
    }
  }
  if (_audioManager) _audioManager->PlaySfx(Core::GameSoundType::BomberAttack);
  // Comes last, after the effect, the search and the sound have used the bomber and its shared
  // data.
  bomber->OnTakeDamage().Invoke(kSelfDamage);
}

// A bomber killed while the fuse burns does not explode.
void BomberAttack::OnDeadHandler() {
  if (_attackCoroutine.IsRunning()) engine::StopRoutine(this, _attackCoroutine);
}

void BalloonAttack::OnAttackTime() {
  throw engine::InvalidOperationError("BalloonAttack: the attack is not implemented");
}

}  // namespace WarZone
