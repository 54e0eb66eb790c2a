/*
 * Builds planes with a unit normal and intersects rays with them.
 */
#include "engine/physics/Plane.h"

#include <cmath>

namespace engine {

Plane::Plane(Vector3 inNormal, Vector3 inPoint)
    : normal_(inNormal.normalized()), distance_(-Vector3::Dot(normal_, inPoint)) {}

Plane::Plane(Vector3 inNormal, float d) : normal_(inNormal.normalized()), distance_(d) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float along = Vector3::Dot(ray.direction, normal_);
  float toPlane = -Vector3::Dot(ray.origin, normal_) - distance_;
  if (std::fabs(along) < 1e-6f) {
    enter = 0;
    return false;
  }
  // From (0, 10, 0) straight down to y = 0: along is -1, toPlane is -10, enter is 10.
  enter = toPlane / along;
  return enter > 0.0f;
}

}  // namespace engine
