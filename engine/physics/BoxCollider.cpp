/*
 * Derives the world box from the transform on every call, so ray tests follow a moved object.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"

namespace engine {

Bounds BoxCollider::bounds() const { return Bounds::OfLocalBox(*transform(), center, size); }

bool BoxCollider::IntersectRay(const Ray& ray, float& distance, Vector3& normal) const {
  return bounds().IntersectRay(ray, distance, normal);
}

}  // namespace engine
