/*
 * Loads the wall's level rows from JSON: the outer table reads its row list, and a row reads its
 * level number and shared building content.
 */
#include "game/data/static/WallBuildingStaticData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

void WallBuildingContentStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "level", level);
  engine::json::Read(json, "commonContent", commonContent);
}

void WallBuildingStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "wallBuildingLevelContent", wallBuildingLevelContent);
}

}  // namespace Global::Data
