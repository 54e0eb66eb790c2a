/*
 * Flies the arrow along a sine arc and settles the throw when it lands. Throw clears the previous
 * flight, stores the target with weak references, listens for its death and starts a tween whose
 * setter moves the arrow. The tween's completion calls Land, which deals the damage and then hands
 * the arrow to onHit; Cancel drops the same state with neither. TargetReachable guards the raw
 * target pointers during the flight and at landing.
 */
#include "game/battle/projectiles/WarZoneArrow.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/To.h"
#include "game/battle/effects/WarZoneEffectManager.h"
#include "game/battle/targets/ITarget.h"
#include "game/startup/audio/AudioManager.h"

namespace WarZone {

namespace {
// A unit vector, or zero when the points (nearly) meet.
engine::Vector3 DirectionOrZero(engine::Vector3 from, engine::Vector3 to) { return (to - from).normalized(); }
}  // namespace

WarZoneArrow& WarZoneArrow::Initialize(WarZoneEffectManager* warZoneEffectManager, Core::AudioManager* audioManager) {
  _warZoneEffectManager = warZoneEffectManager;
  _audioManager = audioManager;
  return *this;
}

void WarZoneArrow::OnDeadTargetHandler(ITarget*) { _isTargetDead = true; }

void WarZoneArrow::Cancel() {
  // The tween goes first, so no later step or completion works on the cleared state.
  _flight.Kill();
  _flight = {};
  _onDeadSubscription.Reset();
  _onHit = nullptr;
  DropTarget();
}

void WarZoneArrow::DropTarget() {
  _target = nullptr;
  _targetTransform = nullptr;
  _targetObject.reset();
  _targetLife.reset();
  _targetIsObject = false;
}

void WarZoneArrow::OnDisable() { Cancel(); }

bool WarZoneArrow::TargetReachable() const {
  if (!_target) return false;
  // An empty weak_ptr also counts as expired, so the flag tells a target that never was an engine
  // object from one that is gone.
  if (_targetIsObject && _targetLife.expired()) return false;
  return _targetTransform && _targetObject.usable();
}

void WarZoneArrow::Throw(ITarget* target, int damage, std::function<void(WarZoneArrow*)> onHit) {
  Cancel();
  // Cancel leaves this flag alone, so each throw has to clear the previous target's death.
  _isTargetDead = false;
  _damage = damage;
  _onHit = std::move(onHit);
  _target = target;
  _targetTransform = target ? target->Transform() : nullptr;
  _targetObject = _targetTransform ? _targetTransform->gameObject() : nullptr;
  const auto* object = dynamic_cast<const engine::Object*>(target);
  _targetIsObject = object != nullptr;
  _targetLife = object ? object->LifeToken() : std::weak_ptr<const void>{};
  if (target) {
    _onDeadSubscription = target->OnDead().Add([this](ITarget* dead) { OnDeadTargetHandler(dead); });
  }

  // With a null target or one without a transform, Land finds nothing to hit and only the callback
  // runs.
  if (!TargetReachable()) {
    Land();
    return;
  }
  _start = transform()->position();
  _elapsed = 0;
  // The value runs linearly from 0 to 0.4 in 0.4 s, so _elapsed / kDuration is the fraction flown:
  // 0.1 gives 0.25.
  _flight = engine::tween::To<float>([this] { return _elapsed; },
                                     [this](float v) {
                                       _elapsed = v;
                                       // A target gone meanwhile leaves the arrow where it is.
                                       if (!TargetReachable()) return;
                                       // The position is read anew on each step, so the arrow
                                       // follows a moving target.
                                       PlaceOnArc(_elapsed / kDuration, _targetTransform->position());
                                     },
                                     kDuration, kDuration, this)
                .SetEase(engine::tween::Ease::Linear)
                .OnComplete([this] { Land(); });
}

void WarZoneArrow::PlaceOnArc(float t, engine::Vector3 targetPosition) {
  const engine::Vector3 aim = targetPosition + engine::Vector3{0, kAimHeight, 0};
  const float along = engine::Mathf::Clamp01(t);
  // The lift is zero at both ends and full halfway. From height 0 to a target standing at 0, the
  // aim is at 1.0, so at t = 0.5 the arrow is at 0.5 + 1.5 = 2.0.
  const float lift = std::sin(t * std::numbers::pi_v<float>) * kArcHeight;
  const engine::Vector3 position = _start + (aim - _start) * along + engine::Vector3{0, lift, 0};
  engine::Transform* self = transform();
  self->setPosition(position);
  const engine::Vector3 look = (aim - position).normalized();
  // At the aim point no direction is left to look along, so the last rotation stays.
  if (look != engine::Vector3::zero()) self->setRotation(engine::Quaternion::LookRotation(look, engine::Vector3::up()));
}

void WarZoneArrow::Land() {
  _flight = {};
  // Ended before the damage, so a death caused by this very hit does not call back into the arrow.
  _onDeadSubscription.Reset();
  // Dead in flight, or its object gone: the target is not touched.
  ITarget* target = !_isTargetDead && TargetReachable() ? _target : nullptr;
  // Read before the damage, which may fell the target.
  const engine::Vector3 targetPosition = target ? _targetTransform->position() : engine::Vector3{};
  DropTarget();
  // Moved to a local because the callback may disable the arrow or throw it again; Cancel would
  // then clear the member while it was still running.
  auto onHit = std::move(_onHit);
  _onHit = nullptr;
  if (target) {
    try {
      Hit(target, targetPosition);
    } catch (...) {
      // The arrow goes back even when a damage handler throws.
      if (onHit) onHit(this);
      // The exception still reaches whoever drives the landing; the throw leaves the method, so
      // onHit does not run twice.
      throw;
    }
  }
  if (onHit) onHit(this);
}

void WarZoneArrow::Hit(ITarget* target, engine::Vector3 targetPosition) {
  if (_audioManager) _audioManager->PlaySfx(Core::GameSoundType::ArcherAttack);
  target->OnTakeDamage().Invoke(_damage);
  if (_warZoneEffectManager)
    _warZoneEffectManager->PlayEffect(Global::Data::BarracksSoldier::Archer,
                                      targetPosition + engine::Vector3{0, kAimHeight, 0},
                                      DirectionOrZero(transform()->position(), targetPosition));
}

}  // namespace WarZone
