// Whether a target stands on the ground or flies. A soldier's comes from its
// type data; a town hall is always Ground.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace WarZone {

ENGINE_ENUM(UnitType, int32_t, Ground, Air)

}  // namespace WarZone
