// A scene component kept for scenes that name it; it does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/particles/ParticleTypes.h"

namespace EcsParticleSystem {

class ParticleVisualController final : public engine::MonoBehaviour {
 public:
  void SpawnParticle(engine::Vector3 spawnPosition, engine::Vector3 targetPosition, bool isMove,
                     VillageParticleType particleType);
};

}  // namespace EcsParticleSystem
