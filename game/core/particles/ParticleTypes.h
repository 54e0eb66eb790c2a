// The seven particle kind enumerations, one per kind family; each factory
// list serves one of them.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace EcsParticleSystem {

ENGINE_ENUM(ParticleTestType, int32_t, none, t1, t2)
ENGINE_ENUM(ProjectileDamageParticleType, int32_t, none, WitchFireBlast, BombBlast, SuicideBomb, ArcherHit)
ENGINE_ENUM(BeforeProjectileParticleType, int32_t, none, CannonFire, RocketFire, GrandCannonFire)
ENGINE_ENUM(VillageParticleType, int32_t, none, ElixirCollect, GoldCollect, ArmyCampFire, FoodCollectBubble,
            GoldMineCrunch)
ENGINE_ENUM(WarZoneParticleType, int32_t, none, UnitDead, BuildingDestroy, SoldierSpawn)
ENGINE_ENUM(BuildingDamageType, int32_t, none, CannonBlast, ArcherBlast, RocketBlast)
ENGINE_ENUM(CharacterMeleeDamageType, int32_t, none, BarbarianHit, GiantHit, BalloonHit)

}  // namespace EcsParticleSystem
