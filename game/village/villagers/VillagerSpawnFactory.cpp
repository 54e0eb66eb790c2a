/*
 * Builds a batch of agents from one template, drawing a separate start point for each copy. The
 * points come from the same bounds as the random walk's destinations, so agents start inside the
 * area they will roam.
 */
#include "game/village/villagers/VillagerSpawnFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/village/villagers/VillagerBehaviours.h"

namespace VillagerSystems {

VillagerBuild VillagerSpawnFactory::Build(const engine::PrefabBuilder& prefab, engine::Transform* parent, int count) {
  VillagerBuild built;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = Instantiate(prefab, parent);
    // A failed copy is left out of both lists, so they stay aligned but may be shorter than count;
    // with a count of 0 or less both are empty.
    if (!go) continue;
    built.first.push_back(go);
    built.second.push_back(go->GetComponent<engine::NavMeshAgent>());
  }
  return built;
}

engine::GameObject* VillagerSpawnFactory::Instantiate(const engine::PrefabBuilder& prefab, engine::Transform* parent) {
  // An empty builder cannot be called, so it yields no object.
  if (!prefab) return nullptr;
  const engine::Vector3 at = GetRandomSpawnPosition();
  // Placed before it awakes, so its agent starts where it stands.
  return engine::Instantiate(engine::PrefabBuilder([&prefab, at](engine::Transform* under) {
                               // The template is captured by reference, so this wrapper must not
                               // be kept beyond the call.
                               engine::GameObject* go = prefab(under);
                               if (go) go->transform()->setPosition(at);
                               return go;
                             }),
                             parent);
}

engine::Vector3 VillagerSpawnFactory::GetRandomSpawnPosition() const {
  const float x = engine::Random::Range(RandomVillagerBehaviour::Minimum, RandomVillagerBehaviour::Maximum);
  const float z = engine::Random::Range(RandomVillagerBehaviour::Minimum, RandomVillagerBehaviour::Maximum);
  return {x, 0, z};
}

}  // namespace VillagerSystems
