// Why the battle scene is being loaded. Only War is ever set so far.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Core {

ENGINE_ENUM(LoadWarZoneType, int32_t, NONE, War, Revenge, Guest)

}  // namespace Core
