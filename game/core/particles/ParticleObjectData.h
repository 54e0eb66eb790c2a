// A factory list entry: the kind it serves and the pool whose objects show
// it. The seven records fix the kind enumeration and add nothing.
#pragma once

#include "game/core/particles/ParticleTypes.h"

namespace Zarn::PoolSystem {
class Pool;
}

namespace EcsParticleSystem {

template <class T>
struct ParticleObjectData {
  using KindType = T;
  T Type{};
  Zarn::PoolSystem::Pool* ParticlePool = nullptr;
};

struct NormalParticleObjectData : ParticleObjectData<ParticleTestType> {};
struct CharacterProjectileDamageParticleObjectData : ParticleObjectData<ProjectileDamageParticleType> {};
struct BeforeProjectileParticleObjectData : ParticleObjectData<BeforeProjectileParticleType> {};
struct VillageParticleObjectData : ParticleObjectData<VillageParticleType> {};
struct WarZoneParticleObjectData : ParticleObjectData<WarZoneParticleType> {};
struct BuildingDamageObjectData : ParticleObjectData<BuildingDamageType> {};
struct CharacterMeleeDamageObjectData : ParticleObjectData<CharacterMeleeDamageType> {};

}  // namespace EcsParticleSystem
