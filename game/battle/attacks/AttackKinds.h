// What one attack of each kind does when it lands. The damage is always the
// level's damagePerSecond, once per attack.
#pragma once

#include "engine/async/Routine.h"
#include "game/battle/attacks/WarZoneSoldierAttackProcess.h"
#include "game/battle/projectiles/WarZoneArrowManager.h"
#include "game/battle/projectiles/WarZoneBomberVfxManager.h"
#include "game/startup/audio/AudioManager.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace WarZone {

// A hit effect at the target, then the damage.
class MeleeAttack : public WarZoneSoldierAttackProcess {
 protected:
  void OnAttackTime() override;
};
class BarbarianAttack final : public MeleeAttack {};
class GiantAttack final : public MeleeAttack {};
class ThiefAttack final : public MeleeAttack {};

// A beam stretched from the effect to the target, its sound, then the damage.
class MageAttack : public WarZoneSoldierAttackProcess {
 public:
  void Constructor(Core::AudioManager* audioManager) { _audioManager = audioManager; }

  engine::ParticleSystem* effect = nullptr;
  float scaleMultiplier = 0.05f;

 protected:
  void OnAttackTime() override;

 private:
  Core::AudioManager* _audioManager = nullptr;
};

// Throws a pooled arrow from the hand; the arrow deals the damage when it lands.
class ArcherAttack : public WarZoneSoldierAttackProcess {
 public:
  void Constructor(WarZoneArrowManager* arrowManager, WarZoneEffectManager* warZoneEffectManager,
                   Core::AudioManager* audioManager);

  engine::Transform* handPoint = nullptr;

 protected:
  void OnAttackTime() override;

 private:
  WarZoneArrowManager* _arrowManager = nullptr;
  WarZoneEffectManager* _arrowEffectManager = nullptr;
  Core::AudioManager* _audioManager = nullptr;
  bool _reportedNoArrow = false;
};

// Lights a fuse of 0.6 s of real time (a new attack relights it); then the
// blast hits every opposing target strictly within the bomber's stop distance
// plus its current target's offset (its own stop distance without a target),
// shakes the camera once per hit, sounds, and kills the bomber with 999.
class BomberAttack : public WarZoneSoldierAttackProcess {
 public:
  static constexpr float kFuseSeconds = 0.6f;
  static constexpr int kSelfDamage = 999;

  void Constructor(WarZoneBomberVfxManager* manager, Core::AudioManager* audioManager);

  bool FuseLit() const { return _attackCoroutine.IsRunning(); }

 protected:
  void OnAttackTime() override;
  void OnDeadHandler() override;
  void Attack();

 private:
  engine::Routine WaitAttackEnumerator();

  WarZoneBomberVfxManager* _manager = nullptr;
  engine::RoutineHandle _attackCoroutine;
  Core::AudioManager* _audioManager = nullptr;
};

// Has no attack of its own: each attack fails as not implemented, which is
// logged, and deals nothing.
class BalloonAttack final : public WarZoneSoldierAttackProcess {
 protected:
  void OnAttackTime() override;
};

}  // namespace WarZone
