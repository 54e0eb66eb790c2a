// Hands out particle objects by kind from the pools it creates.
#pragma once

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "game/core/particles/ParticleKind.h"

namespace EcsParticleSystem {

class IParticleObject;

class IParticleFactory {
 public:
  virtual ~IParticleFactory() = default;
  // Creates the pools.
  virtual void Initialize() = 0;
  // An object of that kind, or nullptr.
  virtual engine::Task<IParticleObject*> GetParticle(ParticleKind type, engine::Vector3 spawnPosition,
                                                     engine::Quaternion spawnRotation, bool isMove) = 0;
  // Destroys the pools.
  virtual void Destructor() = 0;
};

}  // namespace EcsParticleSystem
