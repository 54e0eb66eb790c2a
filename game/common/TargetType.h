// What an attacker may hit: ground units, air units or both. Read from the
// attacker's type data (soldiers) and from the defence and trap tables.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace WarZone {

ENGINE_ENUM(TargetType, int32_t, Ground, Air, GroundAndAir)

}  // namespace WarZone
