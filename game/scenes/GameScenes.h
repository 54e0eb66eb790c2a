// The game's scenes and its installation. RegisterScenes fills the build
// list (and the templates the scenes use); InstallGame also registers the
// data-asset types and the state machines' start-up hook. Both must run
// before the Application's first frame (Application::Start).
#pragma once

#include "game/scenes/GameInstallOptions.h"

namespace Scenes {

void RegisterScenes(const GameInstallOptions& options = {});
void InstallGame(const GameInstallOptions& options);

// The scene-settings asset types (also registered by InstallGame).
void RegisterSceneAssetTypes();

}  // namespace Scenes
