// The battle's pooled hit effects, one pool per soldier kind.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/common/BarracksSoldier.h"

namespace WarZone {

class WarZoneEffectManager : public engine::MonoBehaviour {
 public:
  void PlayEffect(Global::Data::BarracksSoldier soldierType, engine::Vector3 position, engine::Vector3 direction);
};

}  // namespace WarZone
