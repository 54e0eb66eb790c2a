// The authored values of the loading scene: the local save system that the
// start-up data loader runs, the registry's data assets, and the cloud
// curtain's movement.
#pragma once

#include <vector>

#include "engine/platform/Assets.h"
#include "engine/tween/Ease.h"

namespace Global::GameDataLocalSystem {
class GameDataSaveLoadSystem;
}

namespace Scenes {

class LoadingSceneSettings final : public engine::ScriptableObject {
 public:
  static constexpr const char* kPath = "Scenes/LoadingScene";

  // "saveLoadSystem": an asset reference; "scriptableObjects": a list of them;
  // "cloudBringPos", "cloudDuration": numbers; "cloudEase": an easing name ("OutQuad").
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  Global::GameDataLocalSystem::GameDataSaveLoadSystem* saveLoadSystem = nullptr;
  std::vector<engine::ScriptableObject*> scriptableObjects;
  float cloudBringPos = 800;
  float cloudDuration = 0.6f;
  engine::tween::Ease cloudEase = engine::tween::kDefaultEase;
};

}  // namespace Scenes
