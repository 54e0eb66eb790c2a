// Which kind family a particle request names (ParticleSpawnEvent's
// ActiveParticleType), and so which of its kind fields is read.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace EcsParticleSystem {

ENGINE_ENUM(ParticleSpawnType, int32_t, None, CharacterProjectileDamageType, BeforeProjectileType, VillageParticleType,
            WarZoneParticleType, BuildingDamageType, CharacterMeleeDamageType)

}  // namespace EcsParticleSystem
