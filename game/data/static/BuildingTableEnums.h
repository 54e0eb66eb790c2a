// Enumerations of the defence and trap values and of the obstacle rows.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Global::Data {

ENGINE_ENUM(TrapType, int32_t, Bomb, MegaBomb, Spring, AirBomb, SeekingAirMine, Skeleton, Tornado)
ENGINE_ENUM(DamageType, int32_t, SingleTarget, AreaOrSplash, BouncesAwayTroops, PullingIntoHole, MultiTarget)
ENGINE_ENUM(BuildingObstacleSubType, int32_t, Renewable, OneOff, Special)

}  // namespace Global::Data
