// What the particle system plays: a pooled effect put at a place.
#pragma once

#include "engine/core/Math.h"
#include "game/core/pools/PoolParams.h"

namespace engine {
class GameObject;
}

namespace EcsParticleSystem {

class IParticleObject {
 public:
  virtual ~IParticleObject() = default;
  virtual void Initialize() = 0;
  virtual void Play(engine::Vector3 targetPosition, const Zarn::PoolSystem::PoolParams& param) = 0;
  virtual engine::GameObject* GetSceneObject() = 0;
};

}  // namespace EcsParticleSystem
