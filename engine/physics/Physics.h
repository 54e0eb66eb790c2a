// Physics ray casts against the colliders of every loaded scene. A collider
// counts while its object is active, it is enabled, neither is being
// destroyed, and its object's layer is in the mask. A ray that starts inside a
// collider does not hit that collider. The direction need not be unit length;
// distances are in world units. Every cast tests every collider: fine for the
// few hundred the game has.
#pragma once

#include <limits>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

namespace engine {

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kAllLayers = ~0;

  // The nearest hit within maxDistance; ties go to the collider enabled first.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers);
  // Every hit within maxDistance, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
};

}  // namespace engine
