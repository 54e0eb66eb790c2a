/*
 * Reads the level content shared by the building tables, with its list of costs and its build time
 * as nested records. A null in the JSON leaves that field at its current value.
 */
#include "game/data/static/BuildingCommonContentStaticData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

void BuildingCommonCostStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "currencyType", currencyType);
  engine::json::Read(json, "cost", cost);
}

void BuildingCommonContentStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "costStaticData", costStaticData);
  engine::json::Read(json, "health", health);
  engine::json::Read(json, "buildTime", buildTime);
  engine::json::Read(json, "experienceGained", experienceGained);
  engine::json::Read(json, "townHallLevelRequired", townHallLevelRequired);
  engine::json::Read(json, "capacity", capacity);
}

}  // namespace Global::Data
