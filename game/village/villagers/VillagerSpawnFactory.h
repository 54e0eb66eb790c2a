// Makes the generic agents: copies of a template at random points of the
// fixed square, as children of a parent.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Prefabs.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace VillagerSystems {

using VillagerBuild = std::pair<std::vector<engine::GameObject*>, std::vector<engine::NavMeshAgent*>>;

class IVillagerFactory {
 public:
  virtual ~IVillagerFactory() = default;
  // The objects and, index for index, the agent of each (nullptr when a copy has none).
  virtual VillagerBuild Build(const engine::PrefabBuilder& prefab, engine::Transform* parent, int count) = 0;
};

class VillagerSpawnFactory final : public IVillagerFactory {
 public:
  VillagerBuild Build(const engine::PrefabBuilder& prefab, engine::Transform* parent, int count) override;
  // One copy under `parent`, at a random point of the square in world space.
  engine::GameObject* Instantiate(const engine::PrefabBuilder& prefab, engine::Transform* parent);
  engine::Vector3 GetRandomSpawnPosition() const;
};

}  // namespace VillagerSystems
