/*
 * Picks a random angle and distance, then turns them into x and z offsets from the centre, keeping
 * the centre's height.
 */
#include "game/core/utilities/MathHelper.h"

#include <cmath>

#include "engine/core/Random.h"

namespace Core::MathHelper {

engine::Vector3 CircleInRandomPoint(engine::Vector3 center, float radius) {
  float angle = engine::Random::Range(0.0f, 6.2831855f);
  float distance = engine::Random::Range(0.0f, radius);
  return {center.x + static_cast<float>(std::cos(angle)) * distance, center.y,
          center.z + static_cast<float>(std::sin(angle)) * distance};
}

}  // namespace Core::MathHelper
