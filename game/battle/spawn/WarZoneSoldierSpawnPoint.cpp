/*
 * Scatters soldiers around their spawn point, so that a group does not appear on one spot.
 */
#include "game/battle/spawn/WarZoneSoldierSpawnPoint.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace WarZone {

engine::Vector3 WarZoneSoldierSpawnPoint::GetRandomPosition() const {
  const float x = engine::Random::Range(-0.5f, 0.5f);
  const float z = engine::Random::Range(-0.5f, 0.5f);
  // Without a transform the draw is used as it is, around the origin.
  if (!referenceTransform) return {x, 0, z};
  referenceTransform->setLocalPosition({x, 0, z});
  return referenceTransform->position();
}

}  // namespace WarZone
