// The generic agents' manager: made with its cancellation source and its
// behaviours, it builds `_spawnCount` agents from `_agentPrefab` as its
// children when it starts and keeps each walking. It hears `T` on the bus
// while enabled. Every agent's chain of waits takes the manager's source,
// cancelled when the manager is destroyed (or freed without being destroyed)
// or on `T`, so no wait outlives it.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Prefabs.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/IEventHandler.h"
#include "game/village/villagers/VillagerBehaviours.h"
#include "game/village/villagers/VillagerSpawnFactory.h"

namespace VillagerSystems {

template <Events::BusEvent T>
class BaseVillagerManager : public engine::MonoBehaviour, public Events::IEventHandler<T> {
 public:
  ~BaseVillagerManager() override {
    if (cts) cts->Cancel();
  }

  // Everybody leaves by the escape behaviour.
  void Handle(Events::EventArg<T>) override {
    if (cts) cts->Cancel();
    for (const engine::WeakRef<engine::NavMeshAgent>& agent : _agents)
      if (engine::NavMeshAgent* a = agent.get()) SetDestination(a, _villagerEscapeBehaviour.get());
  }
  virtual void StartBehaviour(engine::NavMeshAgent* agent) = 0;
  virtual void SetDestination(engine::NavMeshAgent* agent, IVillagerBehaviour* behaviour) = 0;
  virtual void Initialize() = 0;
  virtual void InitializeAgent(const std::vector<engine::NavMeshAgent*>& agents) {
    for (engine::NavMeshAgent* agent : agents)
      if (agent) StartBehaviour(agent);
    _agents.assign(agents.begin(), agents.end());
  }

  // The spawned agents still alive.
  std::vector<engine::NavMeshAgent*> Agents() const {
    std::vector<engine::NavMeshAgent*> live;
    for (const engine::WeakRef<engine::NavMeshAgent>& agent : _agents)
      if (engine::NavMeshAgent* a = agent.get()) live.push_back(a);
    return live;
  }

  // Authored.
  engine::PrefabBuilder _agentPrefab;
  int _spawnCount = 10;

 protected:
  void Awake() override {
    cts = std::make_unique<engine::CancellationTokenSource>();
    Initialize();
  }
  void OnEnable() override { Events::EventBusProvider::Instance().Subscribe<T>(this); }
  void OnDisable() override { Events::EventBusProvider::Instance().UnSubscribe<T>(this); }
  void Start() override {
    if (!_villagerFactory) return;
    VillagerBuild built = _villagerFactory->Build(_agentPrefab, transform(), _spawnCount);
    InitializeAgent(built.second);
  }
  void OnDestroy() override {
    if (cts) cts->Cancel();
  }

  // Watched: an agent may be destroyed on its own.
  std::vector<engine::WeakRef<engine::NavMeshAgent>> _agents;
  std::unique_ptr<engine::CancellationTokenSource> cts;
  std::unique_ptr<IVillagerBehaviour> _villagerWalkBehaviour;
  std::unique_ptr<IVillagerBehaviour> _villagerEscapeBehaviour;
  std::unique_ptr<IVillagerFactory> _villagerFactory;
};

}  // namespace VillagerSystems
