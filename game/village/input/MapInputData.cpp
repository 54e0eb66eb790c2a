/*
 * Loads the map input settings from JSON and registers their asset type under the name the asset
 * database looks up.
 */
#include "game/village/input/MapInputData.h"

#include "engine/platform/Json.h"

namespace InVillage {

void MapInputData::Read(const engine::Json& json, engine::AssetReader&) {
  namespace j = engine::json;
  // The keys are part of the asset format: renaming one here would stop existing assets from
  // setting that field.
  j::Read(json, "holdTime", holdTime);
  j::Read(json, "deltaPositionSmoothness", deltaPositionSmoothness);
  j::Read(json, "detectionLayer", detectionLayer);
  j::Read(json, "mouseScrollSmoothness", mouseScrollSmoothness);
  j::Read(json, "cameraMoveSpeed", cameraMoveSpeed);
}

void MapInputData::RegisterType() {
  if (!engine::AssetDatabase::IsTypeRegistered("MapInputData"))
    engine::AssetDatabase::RegisterType<MapInputData>("MapInputData");
}

}  // namespace InVillage
