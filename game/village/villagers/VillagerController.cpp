/*
 * Walks one villager from building to building in a single looping task, and keeps its sprite's
 * sorting order in step with its position. Initialize starts the loop with a token of the current
 * source; cancelling that source makes the pending wait throw, which is how the loop is left,
 * since _isInitialized stays true once set.
 */
#include "game/village/villagers/VillagerController.h"

#include <functional>

#include "engine/async/LoopAwaiter.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SortingGroup.h"
#include "game/village/builders/WorkerSpriteOrder.h"
#include "game/village/villagers/VillagerManager.h"

namespace InVillage::VillagerSystem {

VillagerController::~VillagerController() {
  // Ends a loop still waiting (a villager freed without being disabled).
  _cancellationTokenSource.Cancel();
}

bool VillagerController::Initialize(VillagerManager* villagerManager) {
  _villagerManager = villagerManager;
  _isInitialized = true;
  // A second start must not leave the first loop running on a lost source.
  _cancellationTokenSource.Cancel();
  _cancellationTokenSource = engine::CancellationTokenSource();
  Wander(_cancellationTokenSource.Token()).Forget();
  return true;
}

void VillagerController::DisableToken() {
  // The old source is cancelled before it is replaced, because the running loop holds a token of
  // that one. The replacement lets this run again, as when a disable is followed by a destroy.
  _cancellationTokenSource.Cancel();
  _cancellationTokenSource.Dispose();
  _cancellationTokenSource = engine::CancellationTokenSource();
}

void VillagerController::OnDisable() { DisableToken(); }

void VillagerController::OnDestroy() { DisableToken(); }

void VillagerController::FixedUpdate() {
  if (!sortingGroup) return;
  const engine::Vector3 p = transform()->position();
  // Recomputed on each fixed step, as the order depends on where the villager stands.
  sortingGroup->sortingOrder = WorkerSpriteOrder::OrderAt(p.x, p.z);
}

engine::Task<> VillagerController::Wander(engine::CancellationToken token) {
  const engine::WeakRef<engine::NavMeshAgent> agent = navMeshAgent;
  while (_isInitialized) {
    Global::Data::BuildingContentPtr record = _villagerManager ? _villagerManager->GetRandomBuildingIndex() : nullptr;
    // No building to walk to (a village of obstacles only): wait and draw again.
    if (record && agent.alive()) {
      // The grid cell's y is the world's z: a midpoint of (33, 31) sends the agent to (33, 0, 31).
      const engine::Vector2Int cell = record->commonContent.GetMidPoint();
      agent->SetDestination({static_cast<float>(cell.x), 0, static_cast<float>(cell.y)});
      std::function<bool()> arrived = [agent] {
        engine::NavMeshAgent* a = agent.get();
        // A destroyed agent counts as arrived, so the wait cannot hang on it.
        return !a || a->remainingDistance() <= a->stoppingDistance;
      };
      co_await engine::WaitUntil(arrived, token);
    }
    // Kept outside the branch so that every pass suspends at least here; with no building to
    // visit, the loop would otherwise spin without yielding. 3000 ms becomes 3 seconds.
    co_await engine::Delay(static_cast<float>(WAIT_TIME) / 1000.0f, token);
  }
}

}  // namespace InVillage::VillagerSystem
