// The scenes of the two worlds (village, battle, attack waiting), as they
// stand so far: the main camera looking down at the ground at the village's
// usual angle, and the ground, a sprite the size of the map on the x/z plane
// (grid cell (x, z) is the world point (x, 0, z)).
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace Scenes {

struct WorldSceneLayout {
  // Cells along each side.
  int mapSize = 66;
  // The ground sprite's name.
  std::string groundSprite;
};

void BuildWorldScene(engine::Scene& scene, const WorldSceneLayout& layout);

// The scene object that plays the particles requested on the event bus
// (collects, fires, hits) from the particle factory's pools.
void AddParticleSystem(engine::Scene& scene);

}  // namespace Scenes
