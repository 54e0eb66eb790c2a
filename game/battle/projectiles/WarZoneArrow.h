// The archer's arrow: flies a short arc to its target and deals the damage
// when it lands, unless the target died on the way.
//
// The arrow holds its target weakly: the target's death (OnDead) and the end
// of its object or transform are both watched, and a target that is gone
// when the arrow lands is never touched. The flight is a tween tied to the
// arrow, so it ends with the arrow; disabling the arrow (back to the pool, or
// the scene ending) cancels a flight under way without landing it.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Core {
class AudioManager;
}

namespace WarZone {

class ITarget;
class WarZoneEffectManager;

class WarZoneArrow : public engine::MonoBehaviour {
 public:
  static constexpr float kArcHeight = 1.5f;
  static constexpr float kDuration = 0.4f;
  // Aimed at this far above the target's feet.
  static constexpr float kAimHeight = 1.0f;

  // Returns the arrow. Not void on purpose: the injector takes a void
  // Initialize for an injection method and would call it at instantiation.
  WarZoneArrow& Initialize(WarZoneEffectManager* warZoneEffectManager, Core::AudioManager* audioManager);
  // Starts the flight and returns at once; onHit gets the arrow when it ends
  // (landed or not). A null target lands nothing and calls onHit at once.
  void Throw(ITarget* target, int damage, std::function<void(WarZoneArrow*)> onHit);
  void OnDeadTargetHandler(ITarget* target);
  // Stops a flight under way: it neither lands nor calls back.
  void Cancel();

  bool IsFlying() const { return _flight.IsActive(); }

  // Template settings of a ballistic flight. No such flight is built:
  // nothing in the game would start one.
  float gravity = 9.81f;
  float launchAngle = 45;

 protected:
  void OnDisable() override;

 private:
  // The arc position at t (0..1 of the flight) toward `aim`.
  void PlaceOnArc(float t, engine::Vector3 aim);
  void Land();
  void Hit(ITarget* target, engine::Vector3 targetPosition);
  // The target can still be touched: its object (and transform) live on.
  bool TargetReachable() const;
  void DropTarget();

  WarZoneEffectManager* _warZoneEffectManager = nullptr;
  Core::AudioManager* _audioManager = nullptr;
  bool _isTargetDead = false;

  // One throw.
  ITarget* _target = nullptr;
  // The transform lives exactly as long as its object.
  engine::Transform* _targetTransform = nullptr;
  engine::WeakRef<engine::GameObject> _targetObject;
  std::weak_ptr<const void> _targetLife;  // the target's own object, when it is one
  bool _targetIsObject = false;
  engine::Subscription _onDeadSubscription;
  int _damage = 0;
  std::function<void(WarZoneArrow*)> _onHit;
  engine::Vector3 _start;
  float _elapsed = 0;
  engine::tween::Tween _flight;
};

}  // namespace WarZone
