// The colours of the map debug view, one per grid cell status.
#pragma once

#include "engine/core/Math.h"

namespace Core::NodeColor {

inline constexpr engine::Color empty{0.0f, 1.0f, 0.0f, 0.2f};
inline constexpr engine::Color building{1.0f, 0.0f, 0.0f, 0.29f};
inline constexpr engine::Color neighbour{0.0f, 0.0f, 1.0f, 0.29f};
inline constexpr engine::Color visual{0.53f, 1.0f, 0.5f, 0.29f};
inline constexpr engine::Color edge{1.0f, 0.98f, 0.17f, 0.29f};

}  // namespace Core::NodeColor
