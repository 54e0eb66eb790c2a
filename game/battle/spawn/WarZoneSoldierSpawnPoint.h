// Where one side's soldiers appear: the reference transform's parent marks
// the point, and each soldier lands within half a unit of it on x and z.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace WarZone {

struct WarZoneSoldierSpawnPoint {
  engine::Transform* referenceTransform = nullptr;

  // Moves the reference transform to a local (x, 0, z) drawn from
  // [-0.5, 0.5] each and returns its world position.
  engine::Vector3 GetRandomPosition() const;
};

}  // namespace WarZone
