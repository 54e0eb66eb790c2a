// The loading scene's interface, one canvas drawn above every later scene:
// the loading screen (panel, bar fill, percentage, failure message), the
// versus panel (inactive) and, on top, the cloud curtain's two groups.
#pragma once

namespace engine {
class Transform;
}
namespace Core {
class CloudTransition;
class LoadingBarManager;
class StartupFailureView;
}  // namespace Core
namespace WarZone {
class VSPanelManager;
}

namespace Scenes {

class LoadingSceneSettings;

struct LoadingInterface {
  Core::LoadingBarManager* loadingBar = nullptr;
  Core::StartupFailureView* failureView = nullptr;
  WarZone::VSPanelManager* versusPanel = nullptr;
  Core::CloudTransition* clouds = nullptr;
};

// Builds the canvas under `parent`; the curtain takes its movement from `settings` when given.
LoadingInterface BuildLoadingInterface(engine::Transform* parent, const LoadingSceneSettings* settings);

}  // namespace Scenes
