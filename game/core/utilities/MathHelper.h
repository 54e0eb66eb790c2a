// Random points around a centre.
#pragma once

#include "engine/core/Math.h"

namespace Core::MathHelper {

// A point on the horizontal disc of `radius` around center, uniform in angle
// and in distance (so points crowd toward the centre); draws the angle first,
// then the distance, from engine::Random.
engine::Vector3 CircleInRandomPoint(engine::Vector3 center, float radius);

}  // namespace Core::MathHelper
