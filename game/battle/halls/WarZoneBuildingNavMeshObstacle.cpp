/*
 * Sets the obstacle's size during the hall's initialisation, which the spawner completes before it
 * asks for the navigation bake.
 */
#include "game/battle/halls/WarZoneBuildingNavMeshObstacle.h"

#include "engine/core/Console.h"
#include "engine/nav/NavMeshObstacle.h"

namespace WarZone {

bool WarZoneBuildingNavMeshObstacle::Initialize(std::shared_ptr<WarZoneBuildingSharedData>) {
  if (!navMeshObstacle) {
    engine::Debug::LogError("The hall has no navigation obstacle", this);
    return false;
  }
  navMeshObstacle->size = kSize;
  return true;
}

}  // namespace WarZone
