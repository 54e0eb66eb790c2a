// Where a generic agent goes next. The random walk picks points of the fixed
// square from (22, 0, 22) to (42, 0, 42); the escape has no rule yet.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class NavMeshAgent;
}

namespace VillagerSystems {

class IVillagerBehaviour {
 public:
  virtual ~IVillagerBehaviour() = default;
  virtual engine::Vector3 GetNextDestination(engine::NavMeshAgent* agent, const std::vector<std::any>& param) = 0;
};

class RandomVillagerBehaviour final : public IVillagerBehaviour {
 public:
  static constexpr float Minimum = 22;
  static constexpr float Maximum = 42;

  // x, then z, each in [22, 42].
  engine::Vector3 GetNextDestination(engine::NavMeshAgent* agent, const std::vector<std::any>& param) override;
};

class EscapeVillagerBehaviour final : public IVillagerBehaviour {
 public:
  // Throws engine::InvalidOperationError: there is no escape rule.
  engine::Vector3 GetNextDestination(engine::NavMeshAgent* agent, const std::vector<std::any>& param) override;
};

}  // namespace VillagerSystems
