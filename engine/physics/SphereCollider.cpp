/*
 * Places a sphere in the world through its object's transform and intersects rays with it by
 * solving a quadratic.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }

float SphereCollider::worldRadius() const {
  Vector3 s = transform()->lossyScale();
  return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
  float r = worldRadius();
  return {worldCenter(), {r, r, r}};
}

// The direction must be unit length, since the quadratic leaves out its squared length.
bool SphereCollider::IntersectRay(const Ray& ray, float& distance, Vector3& normal) const {
  Vector3 c = worldCenter();
  float r = worldRadius();
  Vector3 oc = ray.origin - c;
  float cc = Vector3::Dot(oc, oc) - r * r;
  if (cc <= 0.0f) return false;  // starts inside (or on the surface)
  float b = Vector3::Dot(oc, ray.direction);
  if (b >= 0.0f) return false;  // moving away
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  // The nearer root. Radius 1, centre 5 ahead: cc = 24, b = -5, disc = 1, distance = 4.
  distance = -b - std::sqrt(disc);
  normal = (ray.GetPoint(distance) - c).normalized();
  return true;
}

}  // namespace engine
