/*
 * Supplies destinations for the generic agents: the random rule ignores both the agent and the
 * parameters and draws two independent coordinates on the ground plane at height 0.
 */
#include "game/village/villagers/VillagerBehaviours.h"

#include "engine/core/Errors.h"
#include "engine/core/Random.h"

namespace VillagerSystems {

engine::Vector3 RandomVillagerBehaviour::GetNextDestination(engine::NavMeshAgent*, const std::vector<std::any>&) {
  const float x = engine::Random::Range(Minimum, Maximum);
  const float z = engine::Random::Range(Minimum, Maximum);
  return {x, 0, z};
}

engine::Vector3 EscapeVillagerBehaviour::GetNextDestination(engine::NavMeshAgent*, const std::vector<std::any>&) {
  throw engine::InvalidOperationError("EscapeVillagerBehaviour: not implemented");
}

}  // namespace VillagerSystems
