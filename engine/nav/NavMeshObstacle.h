// Something agents walk around: a box (`center`, `size`, in the object's local
// space; scale applies, rotation gives the box around the rotated corners)
// whose x/z footprint the surfaces block when they are next built. Height is
// not considered. With `carving` off the obstacle is left out of builds.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

class NavMeshRegistry;

class NavMeshObstacle : public MonoBehaviour {
 public:
  ~NavMeshObstacle() override;

  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
  bool carving = true;

  Bounds worldBounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  NavMeshRegistry* registry_ = nullptr;
};

}  // namespace engine
