/*
 * Reads the builder-hut entries from JSON through two wrapping records. Entries are found by
 * position, so their order in the JSON carries meaning and must be kept.
 */
#include "game/data/static/UniquesBuildingStaticData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

void HutBuildingContentStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "amount", amount);
  engine::json::Read(json, "price", price);
  engine::json::Read(json, "buildTime", buildTime);
}

void HutBuildingStaticData::FromJson(const engine::Json& json) { engine::json::Read(json, "levelData", levelData); }

void UniquesBuildingStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "hutBuildingStaticData", hutBuildingStaticData);
}

}  // namespace Global::Data
