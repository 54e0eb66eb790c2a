// Hands the building spawner the obstacle kinds queued for placement. Nothing
// queues any yet, so the spawner gets an empty list. One instance per process.
#pragma once

#include <vector>

#include "game/data/types/BuildingKinds.h"

namespace Global::Data {

class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;
class GameDataContainer;

class ObstacleCreator {
 public:
  void Construct(GameDataContainer* gameDataContainer);

  // The queued kinds, in order; the queue is emptied.
  std::vector<BuildingObstacle> GetObstacles();
  // Queues a kind for the next village rebuild.
  void QueueObstacle(BuildingObstacle kind) { _obstacles.push_back(kind); }
  void TryUpdateObstacles() {}
  void CreateObstaclesForFirstLogin() {}

 private:
  BuildingDynamicDataProvider* _buildingDynamicDataProvider = nullptr;
  BuildingStaticDataWriter* _buildingStaticDataWriter = nullptr;
  std::vector<BuildingObstacle> _obstacles;
};

}  // namespace Global::Data
