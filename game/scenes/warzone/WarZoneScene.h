// "03_Warzone": the battle between the player's town hall and a generated
// opponent's. The two halls stand on the map's long axis with a spawn point
// beside each; the canvas holds the deployment bar, the loot numbers, both
// ranks, the finish view and the battle's panels (WarZoneInterface.h).
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace Scenes {

// Where the scene puts the halls and the spawn points (cells are centred on
// whole numbers, the map runs from -0.5 to 73.5).
struct WarZoneLayout {
  static constexpr engine::Vector3 kUserHall{36, 0, 14};
  static constexpr engine::Vector3 kEnemyHall{36, 0, 58};
  static constexpr engine::Vector3 kUserSpawn{44, 0, 14};
  static constexpr engine::Vector3 kEnemySpawn{28, 0, 58};
};

void BuildWarZoneScene(engine::Scene& scene);

}  // namespace Scenes
