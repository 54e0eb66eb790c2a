// The two generic managers: each agent walks to a random point of the square,
// waits 500 to 2999 ms of game time once there, and walks on.
#pragma once

#include "engine/async/Task.h"
#include "game/core/events/VillageEvents.h"
#include "game/village/villagers/BaseVillagerManager.h"

namespace VillagerSystems {

// What both managers do alike.
class RandomWalkVillagerManager : public BaseVillagerManager<Events::VillagersHomecomingEvent> {
 public:
  static constexpr int MinimumPauseMilliseconds = 500;
  // Excluded.
  static constexpr int MaximumPauseMilliseconds = 3000;

  void Initialize() override;
  void StartBehaviour(engine::NavMeshAgent* agent) override;
  void SetDestination(engine::NavMeshAgent* agent, IVillagerBehaviour* behaviour) override;
  // Once the agent has arrived, pauses, then starts its next walk. Ends early,
  // with a log line, when the manager's source is cancelled.
  engine::Task<> CheckIfReachedDestinationAsync(engine::NavMeshAgent* agent);
};

class VillagerManager final : public RandomWalkVillagerManager {};

class WorkerManager final : public RandomWalkVillagerManager {};

}  // namespace VillagerSystems
