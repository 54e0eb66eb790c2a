/*
 * Tests points and rays against an axis-aligned box, and builds such a box from a transformed
 * local one. Faces count as part of the box in both tests.
 */
#include "engine/physics/Bounds.h"

#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Intersects the ray's intervals between the three pairs of faces: the latest entry must not come
// after the earliest exit. From x = -5 along +x, a box spanning -1 to 1 gives t1 = 4, t2 = 6 and
// normal -x. The outputs are written only on a hit, and distance is in multiples of the
// direction's length.
bool Bounds::IntersectRay(const Ray& ray, float& distance, Vector3& normal) const {
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const Vector3 lo3 = min(), hi3 = max();
  const float lo[3] = {lo3.x, lo3.y, lo3.z}, hi[3] = {hi3.x, hi3.y, hi3.z};
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int a = 0; a < 3; ++a) {
    // A ray parallel to these faces never crosses them, so it misses unless it starts between
    // them; this also avoids dividing by zero.
    if (d[a] == 0.0f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return false;
      continue;
    }
    float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
    // Entering through the low face means moving up that axis: its normal points down it.
    float sign = -1.0f;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0f;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = a;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  // A negative entry means the ray starts inside or the box lies behind it; no entry axis means
  // the direction is zero.
  if (enterAxis < 0 || tEnter < 0.0f) return false;
  distance = tEnter;
  normal = Vector3{};
  (enterAxis == 0 ? normal.x : enterAxis == 1 ? normal.y : normal.z) = enterSign;
  return true;
}

// All eight corners are transformed because rotation can make any of them the extreme one. A unit
// cube turned 45 degrees about y gets x and z extents of about 0.707.
Bounds Bounds::OfLocalBox(const Transform& t, Vector3 localCenter, Vector3 localSize) {
  Vector3 h = localSize * 0.5f;
  Vector3 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
             std::numeric_limits<float>::infinity()};
  Vector3 hi = -lo;
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{localCenter.x + ((i & 1) ? h.x : -h.x), localCenter.y + ((i & 2) ? h.y : -h.y),
                   localCenter.z + ((i & 4) ? h.z : -h.z)};
    Vector3 w = t.TransformPoint(corner);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
