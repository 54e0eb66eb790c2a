/*
 * Reads the battle building sprites from JSON and finds the record for a type and level. The asset
 * holds entries per type, each with its own list of level records, and reading goes down through
 * the nested FromJson methods.
 */
#include "game/battle/halls/WarZoneBuildingVisualDataNew.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/platform/Json.h"

namespace WarZone {

void WarZoneBuildingSpriteLevelDataNew::FromJson(const engine::Json& json) {
  engine::json::Read(json, "level", level);
  engine::json::Read(json, "visual", visual);
  engine::json::Read(json, "shadow", shadow);
}

void WarZoneBuildingSpriteDataNew::FromJson(const engine::Json& json) {
  engine::json::Read(json, "type", type);
  engine::json::Read(json, "levelData", levelData);
}

const WarZoneBuildingSpriteLevelDataNew* WarZoneBuildingVisualDataNew::GetSpriteData(WarZoneBuildingVisualType type,
                                                                                     int level) const {
  const WarZoneBuildingSpriteLevelDataNew* last = nullptr;
  for (const WarZoneBuildingSpriteDataNew& entry : data) {
    if (entry.type != type) continue;
    for (const WarZoneBuildingSpriteLevelDataNew& record : entry.levelData)
      if (record.level == level) return &record;
    // Remembered by position, not by highest level: records listed 1, 3, 2 give 2 when 9 is asked
    // for. The loop goes on, since a later entry of the same type may hold the exact level.
    if (!entry.levelData.empty()) last = &entry.levelData.back();
  }
  if (!last) engine::Debug::LogError("No sprite data found for type " + engine::EnumName(type), this);
  return last;
}

void WarZoneBuildingVisualDataNew::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "data", data);
}

}  // namespace WarZone
