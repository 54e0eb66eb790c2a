// A village villager: walks to a random building of the saved village, waits
// there, and walks on, until it is disabled or destroyed; enabling it again
// does not start it anew. Its loop is a task that ends with its cancellation
// source, which the villager cancels on disable and in its destructor, so the
// loop never outlives it.
#pragma once

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace engine {
class NavMeshAgent;
class SortingGroup;
}  // namespace engine

namespace InVillage::VillagerSystem {

class VillagerManager;

class VillagerController : public engine::MonoBehaviour {
 public:
  // Milliseconds of game time at each building.
  static constexpr int WAIT_TIME = 3000;

  ~VillagerController() override;

  // Starts the walk. (It returns a value so that the container does not take
  // it for an injection method.)
  bool Initialize(VillagerManager* villagerManager);
  // Stops the walk for good; a fresh source waits unused.
  void DisableToken();
  bool IsInitialized() const { return _isInitialized; }

  // Authored on the template.
  engine::NavMeshAgent* navMeshAgent = nullptr;
  engine::SortingGroup* sortingGroup = nullptr;

 protected:
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  engine::Task<> Wander(engine::CancellationToken token);

  VillagerManager* _villagerManager = nullptr;
  engine::CancellationTokenSource _cancellationTokenSource;
  bool _isInitialized = false;
};

}  // namespace InVillage::VillagerSystem
