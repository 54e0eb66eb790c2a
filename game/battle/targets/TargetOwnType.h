// The side a battle target fights for.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace WarZone {

ENGINE_ENUM(TargetOwnType, int32_t, User, Enemy)

}  // namespace WarZone
