/*
 * Keeps each agent walking by a chain of short tasks. StartBehaviour sets a destination and
 * launches a task that waits for arrival, pauses, and calls StartBehaviour again. The base class
 * creates the cancellation source before it calls Initialize, and every wait takes that source's
 * token.
 */
#include "game/village/villagers/GenericVillagerManagers.h"

#include <functional>
#include <string>

#include "engine/async/LoopAwaiter.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/logging/LogSystem.h"

namespace VillagerSystems {

void RandomWalkVillagerManager::Initialize() {
  _villagerWalkBehaviour = std::make_unique<RandomVillagerBehaviour>();
  _villagerEscapeBehaviour = std::make_unique<EscapeVillagerBehaviour>();
  _villagerFactory = std::make_unique<VillagerSpawnFactory>();
}

void RandomWalkVillagerManager::StartBehaviour(engine::NavMeshAgent* agent) {
  SetDestination(agent, _villagerWalkBehaviour.get());
  // The destination must be set first, or the task would measure arrival against the previous
  // walk.
  CheckIfReachedDestinationAsync(agent).Forget();
}

void RandomWalkVillagerManager::SetDestination(engine::NavMeshAgent* agent, IVillagerBehaviour* behaviour) {
  if (!agent || !behaviour) return;
  agent->SetDestination(behaviour->GetNextDestination(agent, {}));
}

engine::Task<> RandomWalkVillagerManager::CheckIfReachedDestinationAsync(engine::NavMeshAgent* agent) {
  if (!cts) co_return;
  const engine::CancellationToken token = cts->Token();
  // An agent destroyed on its own ends its chain.
  const engine::WeakRef<engine::NavMeshAgent> walker = agent;
  try {
    std::function<bool()> arrived = [walker] {
      engine::NavMeshAgent* a = walker.get();
      // A path still being computed has no usable remaining distance yet, hence the pending test.
      // A destroyed agent counts as arrived, which ends the wait so that the check below can end
      // the chain.
      return !a || (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance);
    };
    co_await engine::WaitUntil(arrived, token);
    if (!walker.alive()) co_return;
    const int pause = engine::Random::Range(MinimumPauseMilliseconds, MaximumPauseMilliseconds);
    co_await engine::Delay(static_cast<float>(pause) / 1000.0f, token);
    // The agent is looked up again because it may have gone during the pause. The next walk runs
    // in a new task and this one finishes, so an agent keeps a single chain.
    if (engine::NavMeshAgent* a = walker.get()) StartBehaviour(a);
  } catch (const engine::OperationCanceledException& e) {
    Core::LogSystem::Log("Villager", std::string("Villager walk cancelled: ") + e.what(), nullptr,
                         engine::Color(0, 1, 1, 1));
  }
}

}  // namespace VillagerSystems
