// The game's coarse phases, followed by the game-state machine.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Core {

ENGINE_ENUM(GameStateEnum, int32_t, SplashScreen, Loading, InVillage, WarZone, UnderAttack)

}  // namespace Core
