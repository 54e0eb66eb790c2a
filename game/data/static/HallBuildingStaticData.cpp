/*
 * Reads the town hall's rows in the order of the data; FirstLevelOf takes the first one as level
 * 1.
 */
#include "game/data/static/HallBuildingStaticData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

void HallBuildingContentStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "level", level);
  engine::json::Read(json, "commonContent", commonContent);
}

void HallBuildingStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "hallBuildingLevelContent", hallBuildingLevelContent);
}

}  // namespace Global::Data
