// How a looping tween begins each new pass: Restart jumps back to the start
// value; Yoyo plays every second pass backwards (end to start).
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace engine::tween {

ENGINE_ENUM(LoopType, int32_t, Restart, Yoyo)

}  // namespace engine::tween
