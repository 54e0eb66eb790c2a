// What a battle soldier is doing. It starts Idle; nothing sets Victory.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace WarZone {

ENGINE_ENUM(SoldierState, int32_t, Idle, Move, Attack, Victory)

}  // namespace WarZone
