/*
 * Reads the trap tables from JSON: the traps, their levels, and per level the building values and
 * the battle values. It assigns fields and does no lookup or comparison.
 */
#include "game/data/static/TrapBuildingStaticData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

void TrapBuildingCommonContentStaticData::FromJson(const engine::Json& json) {
  // TrapStaticData reads a trap type of its own, independent of this one, so changing a trap's
  // type in the data means changing it there and in each of its levels.
  engine::json::Read(json, "trapType", trapType);
  engine::json::Read(json, "damageType", damageType);
  engine::json::Read(json, "unitType", unitType);
  engine::json::Read(json, "damage", damage);
  engine::json::Read(json, "holeCapacity", holeCapacity);
  engine::json::Read(json, "damageRadius", damageRadius);
  engine::json::Read(json, "triggerRadius", triggerRadius);
}

void TrapLevelData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "level", level);
  engine::json::Read(json, "buildingData", buildingData);
  engine::json::Read(json, "warData", warData);
}

void TrapStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "trapType", trapType);
  engine::json::Read(json, "trapLevelData", trapLevelData);
}

void TrapBuildingStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "trapStaticData", trapStaticData);
}

}  // namespace Global::Data
