// The state of one battle, held by the battle's finish controller.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace WarZone {

ENGINE_ENUM(WarGameState, int32_t, NONE, Start, Victory, Defeat)

}  // namespace WarZone
