// A plane in world space, for intersecting rays with the ground (y = 0 is
// Plane(Vector3::up(), 0)). The plane is the points p with Dot(normal, p) +
// distance = 0.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class Plane {
 public:
  Plane() = default;
  Plane(Vector3 inNormal, Vector3 inPoint);
  Plane(Vector3 inNormal, float d);

  Vector3 normal() const { return normal_; }
  float distance() const { return distance_; }
  // Signed: positive on the side the normal points to.
  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal_, point) + distance_; }

  // True when the ray meets the plane ahead of its origin; `enter` is the
  // distance along the ray. A ray parallel to the plane gives false with
  // enter 0; a plane behind gives false with the negative distance.
  bool Raycast(const Ray& ray, float& enter) const;

 private:
  Vector3 normal_{0, 1, 0};
  float distance_ = 0;
};

}  // namespace engine
