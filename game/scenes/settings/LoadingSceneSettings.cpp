#include "game/scenes/settings/LoadingSceneSettings.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/data/save/GameDataSaveLoadSystem.h"

namespace Scenes {

void LoadingSceneSettings::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("saveLoadSystem"); it != json.end())
    saveLoadSystem = reader.Ref<Global::GameDataLocalSystem::GameDataSaveLoadSystem>(*it);
  if (auto it = json.find("scriptableObjects"); it != json.end())
    scriptableObjects = reader.RefList<engine::ScriptableObject>(*it);
  engine::json::Read(json, "cloudBringPos", cloudBringPos);
  engine::json::Read(json, "cloudDuration", cloudDuration);
  std::string easeName;
  engine::json::Read(json, "cloudEase", easeName);
  if (!easeName.empty()) {
    auto parsed = engine::EnumParse<engine::tween::Ease>(easeName);
    if (!parsed) throw engine::ParseError("Asset '" + reader.path() + "': cloudEase '" + easeName + "' is no easing");
    cloudEase = *parsed;
  }
}

}  // namespace Scenes
