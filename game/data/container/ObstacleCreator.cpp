/*
 * Keeps a queue of obstacle kinds that GetObstacles hands over whole, leaving none for the next
 * call.
 */
#include "game/data/container/ObstacleCreator.h"

#include <utility>

#include "game/data/container/GameDataContainer.h"

namespace Global::Data {

void ObstacleCreator::Construct(GameDataContainer* gameDataContainer) {
  _buildingDynamicDataProvider = gameDataContainer->userBuildingDynamicDataProvider;
  _buildingStaticDataWriter = gameDataContainer->buildingStaticDataProvider;
}

std::vector<BuildingObstacle> ObstacleCreator::GetObstacles() {
  std::vector<BuildingObstacle> handedOut = std::move(_obstacles);
  // A moved-from vector's contents are unspecified, so this clear is what guarantees an empty
  // queue.
  _obstacles.clear();
  return handedOut;
}

}  // namespace Global::Data
