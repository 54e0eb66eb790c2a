// A box collider: `center` and `size` in the object's local space. Scale
// applies; a rotated object gives the axis-aligned box around the rotated
// corners (ray casts here are for picking, where that is close enough).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

  Bounds bounds() const override;
  bool IntersectRay(const Ray& ray, float& distance, Vector3& normal) const override;
};

}  // namespace engine
