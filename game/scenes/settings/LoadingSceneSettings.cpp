/*
 * Fills the loading scene's settings from a JSON asset, resolving asset references through the
 * reader and turning easing names into enum values. Each reference is looked up first, so an
 * absent key leaves its pointer null or its list empty. The versus values sit in a nested object
 * that may be missing as a whole.
 */
#include "game/scenes/settings/LoadingSceneSettings.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/battle/opponent/EnemySoldierRankData.h"
#include "game/battle/opponent/RankStaticData.h"
#include "game/data/save/GameDataSaveLoadSystem.h"

namespace Scenes {

void LoadingSceneSettings::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("saveLoadSystem"); it != json.end())
    saveLoadSystem = reader.Ref<Global::GameDataLocalSystem::GameDataSaveLoadSystem>(*it);
  if (auto it = json.find("scriptableObjects"); it != json.end())
    scriptableObjects = reader.RefList<engine::ScriptableObject>(*it);
  engine::json::Read(json, "cloudBringPos", cloudBringPos);
  engine::json::Read(json, "cloudDuration", cloudDuration);
  // Shared by the cloud and versus easings; it takes the JSON object as a parameter because the
  // versus keys live one level down.
  auto readEase = [&reader](const engine::Json& from, const char* key, engine::tween::Ease& ease) {
    std::string easeName;
    engine::json::Read(from, key, easeName);
    // An absent or empty name keeps the default from the header, such as OutBack for moveInEase.
    if (easeName.empty()) return;
    auto parsed = engine::EnumParse<engine::tween::Ease>(easeName);
    // A misspelt name stops the load with the asset path, key and value in the message, instead of
    // quietly playing the default.
    if (!parsed) throw engine::ParseError("Asset '" + reader.path() + "': " + key + " '" + easeName + "' is no easing");
    ease = *parsed;
  };
  readEase(json, "cloudEase", cloudEase);
  // Without this object the whole versus struct keeps its defaults, for example a bringPos of 900.
  if (auto it = json.find("versus"); it != json.end()) {
    const engine::Json& v = *it;
    engine::json::Read(v, "bringPos", versus.bringPos);
    engine::json::Read(v, "moveInDuration", versus.moveInDuration);
    engine::json::Read(v, "moveOutDuration", versus.moveOutDuration);
    engine::json::Read(v, "waitSearchingDuration", versus.waitSearchingDuration);
    engine::json::Read(v, "waitFoundedDuration", versus.waitFoundedDuration);
    readEase(v, "moveInEase", versus.moveInEase);
    readEase(v, "moveOutEase", versus.moveOutEase);
    if (auto ref = v.find("rankStaticData"); ref != v.end())
      versus.rankStaticData = reader.Ref<WarZone::RankStaticData>(*ref);
    if (auto ref = v.find("soldierRankData"); ref != v.end())
      versus.soldierRankData = reader.Ref<WarZone::EnemySoldierRankData>(*ref);
  }
}

}  // namespace Scenes
