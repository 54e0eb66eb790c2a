// The village scene's data handlers: the counter of finished upgrades.
#pragma once

namespace engine {
class Scene;
}

namespace Scenes {

void AddScalarDataHandlers(engine::Scene& scene);

}  // namespace Scenes
