// What a lootable building holds: one currency or both (gold first).
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace WarZone {

ENGINE_ENUM(ResourceType, int32_t, Gold, Elixir, Hybrid)

}  // namespace WarZone
