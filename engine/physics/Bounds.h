// An axis-aligned box in world space: what colliders and navigation obstacles
// occupy, and what a ray is tested against.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class Transform;

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  bool Contains(Vector3 p) const;

  // Distance along the ray to where it enters the box, and the face it enters
  // through. A ray that starts inside does not hit (it never enters).
  [[nodiscard]] bool IntersectRay(const Ray& ray, float& distance, Vector3& normal) const;

  // The box (center, size) in `t`'s local space, taken to world space: a
  // rotated box gives the axis-aligned box around its corners.
  static Bounds OfLocalBox(const Transform& t, Vector3 localCenter, Vector3 localSize);
};

}  // namespace engine
