/*
 * Serialises the authored village map to JSON text and reads it from its asset; a missing or null
 * map keeps the current one.
 */
#include "game/data/dynamic/StaticBuildingMapData.h"

#include "engine/platform/Json.h"
#include "game/data/dynamic/BuildingMapJson.h"

namespace Global::Data {

std::string StaticBuildingMapData::GetBuildingDataJson() const { return BuildingMapJson::Write(mapData.content.get()); }

void StaticBuildingMapData::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "textArea", textArea);
  auto it = json.find("mapData");
  if (it == json.end() || it->is_null()) return;
  if (!it->is_object()) throw engine::json::FieldError("mapData", "must be an object");
  try {
    mapData.FromJson(*it);
  } catch (const engine::json::FieldError& e) {
    // The outer name is put in front, so a fault in "content" is reported as "mapData.content".
    throw engine::json::FieldError("mapData." + e.field(), e.problem());
  }
}

}  // namespace Global::Data
