// The loading scene (build index 1). One root object, kept across single
// loads, holds the services the installer finds (scene loader, cloud
// curtain, start-up data loader, registry, the online services, the game data
// container, the data provider, the versus panel) and the loading scene's
// interface; a second root holds the project installer and goes with the
// scene. The run's output and quit condition are wired here: the reporter
// writes the progress and game states, and the save writer's stop is what
// the quit waits for.
#pragma once

namespace engine {
class Scene;
}

namespace Scenes {

struct GameInstallOptions;

void BuildLoadingScene(engine::Scene& scene, const GameInstallOptions& options);

}  // namespace Scenes
