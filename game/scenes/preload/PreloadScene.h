// The first scene (build index 0): the preload manager with its two switches
// (the map-data debugger and the tutorial, on a small canvas that goes with
// the scene), the advertisement manager and the analytics starter. The clean
// start is set on the preload manager before its first frame, so the loading
// scene loads once either way.
#pragma once

namespace engine {
class Scene;
}

namespace Scenes {

struct GameInstallOptions;

void BuildPreloadScene(engine::Scene& scene, const GameInstallOptions& options);

}  // namespace Scenes
