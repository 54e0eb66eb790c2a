// The archer's arrow: flies a short arc to its target and deals the damage
// when it lands, unless the target died on the way.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Core {
class AudioManager;
}

namespace WarZone {

class ITarget;
class WarZoneEffectManager;

class WarZoneArrow : public engine::MonoBehaviour {
 public:
  void Initialize(WarZoneEffectManager* warZoneEffectManager, Core::AudioManager* audioManager);
  // Starts the flight and returns at once; onHit gets the arrow when it ends.
  void Throw(ITarget* target, int damage, std::function<void(WarZoneArrow*)> onHit);
};

}  // namespace WarZone
