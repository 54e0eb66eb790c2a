// The data-asset base of particle factories, which particle system
// components name.
#pragma once

#include "engine/platform/Assets.h"
#include "game/core/particles/IParticleFactory.h"

namespace EcsParticleSystem {

class ParticleFactoryBase : public engine::ScriptableObject, public IParticleFactory {
 public:
  void Initialize() override = 0;
  void Destructor() override = 0;
  engine::Task<IParticleObject*> GetParticle(ParticleKind type, engine::Vector3 spawnPosition,
                                             engine::Quaternion spawnRotation, bool isMove) override = 0;
};

}  // namespace EcsParticleSystem
