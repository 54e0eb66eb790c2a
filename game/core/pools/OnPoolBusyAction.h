// What a pool does when a request finds no idle object.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Zarn::PoolSystem {

ENGINE_ENUM(OnPoolBusyAction, int32_t, None, DynamicExtend, Wait)

}  // namespace Zarn::PoolSystem
