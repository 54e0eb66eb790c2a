// The authored values of the loading scene: the local save system that the
// start-up data loader runs, the registry's data assets, the cloud curtain's
// movement and the versus panel's.
#pragma once

#include <vector>

#include "engine/platform/Assets.h"
#include "engine/tween/Ease.h"

namespace Global::GameDataLocalSystem {
class GameDataSaveLoadSystem;
}

namespace WarZone {
class EnemySoldierRankData;
class RankStaticData;
}  // namespace WarZone

namespace Scenes {

class LoadingSceneSettings final : public engine::ScriptableObject {
 public:
  static constexpr const char* kPath = "Scenes/LoadingScene";

  // "saveLoadSystem": an asset reference; "scriptableObjects": a list of them;
  // "cloudBringPos", "cloudDuration": numbers; "cloudEase": an easing name ("OutQuad").
  // "versus": "bringPos", "moveInDuration", "moveOutDuration",
  // "waitSearchingDuration", "waitFoundedDuration": numbers; "moveInEase",
  // "moveOutEase": easing names; "rankStaticData", "soldierRankData": asset
  // references (the rank tables, the bands that size the opponent's cells).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  Global::GameDataLocalSystem::GameDataSaveLoadSystem* saveLoadSystem = nullptr;
  std::vector<engine::ScriptableObject*> scriptableObjects;
  float cloudBringPos = 800;
  float cloudDuration = 0.6f;
  engine::tween::Ease cloudEase = engine::tween::kDefaultEase;

  struct Versus {
    float bringPos = 900;
    float moveInDuration = 0.4f;
    float moveOutDuration = 0.4f;
    float waitSearchingDuration = 1.0f;
    float waitFoundedDuration = 1.0f;
    engine::tween::Ease moveInEase = engine::tween::Ease::OutBack;
    engine::tween::Ease moveOutEase = engine::tween::Ease::InBack;
    WarZone::RankStaticData* rankStaticData = nullptr;
    WarZone::EnemySoldierRankData* soldierRankData = nullptr;
  };
  Versus versus;
};

}  // namespace Scenes
