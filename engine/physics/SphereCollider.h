// A sphere collider: `center` in the object's local space, `radius` scaled by
// the largest axis of the object's lossy scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;

  Vector3 worldCenter() const;
  float worldRadius() const;

  Bounds bounds() const override;
  bool IntersectRay(const Ray& ray, float& distance, Vector3& normal) const override;
};

}  // namespace engine
