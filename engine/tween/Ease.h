// Easing curves: how a tween's progress (0..1 of a pass) maps to the share of
// the way from its start value to its end value. Standard formulas; every
// curve gives exactly 0 at 0 and exactly 1 at 1 (Back and Elastic overshoot
// in between). A tween that is given no ease uses OutQuad (kDefaultEase);
// sequences, punches and shakes start out Linear. Declared with ENGINE_ENUM so
// data files name a curve by its name ("OutBack"). OutFlash darts most of the
// way at once and settles.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace engine::tween {

ENGINE_ENUM(Ease, int32_t, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
            InOutCubic, InBack, OutBack, InOutBack, InElastic, OutElastic, InBounce, OutBounce, OutFlash)

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share at progress t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
