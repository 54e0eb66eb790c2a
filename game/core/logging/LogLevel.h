// The levels of the tagged log.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Core {

ENGINE_ENUM(LogLevel, int32_t, Info, Warning, Error)

}  // namespace Core
