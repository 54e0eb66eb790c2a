// What can be attacked in a battle: the soldiers of both sides and the two
// town halls. An attacker measures its stop distance to the target's position
// plus `Offset()`, and deals damage by raising `OnTakeDamage()`; a target
// raises `OnDead()` with itself when it dies.
#pragma once

#include "engine/core/Event.h"
#include "game/battle/targets/TargetOwnType.h"
#include "game/common/UnitType.h"

namespace engine {
class Transform;
}

namespace WarZone {

class ITarget {
 public:
  virtual ~ITarget() = default;

  virtual engine::Transform* Transform() const = 0;
  virtual TargetOwnType OwnType() const = 0;
  virtual void SetOwnType(TargetOwnType ownType) = 0;
  virtual WarZone::UnitType UnitType() const = 0;
  virtual float Offset() const = 0;
  virtual void SetOffset(float offset) = 0;
  virtual engine::Event<ITarget*>& OnDead() = 0;
  virtual engine::Event<int>& OnTakeDamage() = 0;
};

}  // namespace WarZone
