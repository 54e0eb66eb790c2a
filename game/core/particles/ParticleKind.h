// A requested particle kind as a value that carries its enumeration, so the
// factory can pick the list; a plain integer stands for a family it does not
// know (the request fails with "Unsupported particle type").
#pragma once

#include <cstdint>
#include <variant>

#include "game/core/particles/ParticleTypes.h"

namespace EcsParticleSystem {

using ParticleKind =
    std::variant<ParticleTestType, ProjectileDamageParticleType, BeforeProjectileParticleType, VillageParticleType,
                 WarZoneParticleType, BuildingDamageType, CharacterMeleeDamageType, int32_t>;

}  // namespace EcsParticleSystem
