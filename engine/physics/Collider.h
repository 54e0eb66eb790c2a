// Base of the colliders that ray casts find. A collider takes part while its
// object is active and it is enabled, on its object's layer (0..31). Shapes
// are in the object's local space; see each shape for how scale and rotation
// apply.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Ray.h"

namespace engine {

class ColliderRegistry;

class Collider : public MonoBehaviour {
 public:
  ~Collider() override;

  // The world-space box around the shape.
  virtual Bounds bounds() const = 0;
  // Where the ray enters the shape (distance along it) and the surface
  // normal there; a ray that starts inside does not hit.
  [[nodiscard]] virtual bool IntersectRay(const Ray& ray, float& distance, Vector3& normal) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ColliderRegistry* registry_ = nullptr;
};

}  // namespace engine
