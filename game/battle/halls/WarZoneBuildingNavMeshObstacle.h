// The hall's navigation obstacle, sized to the hall's 6 x 6 footprint so that
// the next navigation build cuts it out and soldiers walk round it.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/battle/halls/IWarZoneBuilding.h"

namespace engine {
class NavMeshObstacle;
}

namespace WarZone {

class WarZoneBuildingNavMeshObstacle final : public engine::MonoBehaviour, public IWarZoneBuilding {
 public:
  static constexpr engine::Vector3 kSize{6, 1, 6};

  bool Initialize(std::shared_ptr<WarZoneBuildingSharedData> sharedData) override;
  void ReInitialize() override {}

  engine::NavMeshObstacle* navMeshObstacle = nullptr;
};

}  // namespace WarZone
