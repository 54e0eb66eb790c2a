// The building kinds of each category (BuildingCategory), numbered in
// declaration order. A kind's number is the `type` of its BuildingTypeData and
// the second part of its building id. Decoration has no kinds.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Global::Data {

ENGINE_ENUM(BuildingResources, int32_t, ElixirStorage, ElixirCollector, GoldCollector, GoldStorage)
ENGINE_ENUM(BuildingDefence, int32_t, Cannon, ArcherTower, WizardTower, Mortar, AirDefenceTower, XBow, InfernoTower,
            Catapult, SpecialTower)
ENGINE_ENUM(BuildingTraps, int32_t, Bomb, MegaBomb, Spring, AirBomb, SeekingAirMine, Skeleton, Tornado)
ENGINE_ENUM(BuildingArmy, int32_t, Barracks, ArmyCamp, Laboratory)
ENGINE_ENUM(BuildingWall, int32_t, Wall)
ENGINE_ENUM(BuildingHall, int32_t, TownHall)
ENGINE_ENUM(BuildingObstacle, int32_t, LittleTree, MiddleTree, BigTree, Billet, BushLittle, BushBig, LittleStone,
            BigStone, FragmentStone, BigRock, StraightRock, FlowerType1, FlowerType2, Statue, Pool, RuinedTower,
            Tombstone, Ivy, Swamp, AnimalNest, GemBox)
ENGINE_ENUM(BuildingOnboarding, int32_t, TownHallOnboarding, CannonOnboarding)
ENGINE_ENUM(BuildingUnique, int32_t, Hut)

}  // namespace Global::Data
