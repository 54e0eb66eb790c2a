/*
 * Loads the defence tables from nested JSON: a list of kinds, each with a list of levels, each
 * with common content and battle values. Every FromJson reads its own record and leaves the nested
 * ones to engine::json::Read. Entries and rows are neither sorted nor checked here, so their order
 * in the data matters to readers that go by position.
 */
#include "game/data/static/DefenceBuildingStaticData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

// Values are matched by key, so the order of these reads is free, but a renamed key must change in
// the data as well.
void StandardDefenceBuildingSpecificContentStaticData::FromJson(const engine::Json& json) {
  using engine::json::Read;
  Read(json, "unitTypeTargetedType", unitTypeTargetedType);
  Read(json, "damageType", damageType);
  Read(json, "damagePerSecond", damagePerSecond);
  Read(json, "damagePerShot", damagePerShot);
  Read(json, "splashDamageFirstValue", splashDamageFirstValue);
  Read(json, "splashDamageSecondValue", splashDamageSecondValue);
  Read(json, "attackSpeed", attackSpeed);
  Read(json, "attackRangeMax", attackRangeMax);
  Read(json, "attackRangeMin", attackRangeMin);
  Read(json, "initialDamagePerSecond", initialDamagePerSecond);
  Read(json, "firstAfterTime", firstAfterTime);
  Read(json, "secondAfterTime", secondAfterTime);
  Read(json, "firstAfterTimeDamagePerSecond", firstAfterTimeDamagePerSecond);
  Read(json, "secondAfterTimeDamagePerSecond", secondAfterTimeDamagePerSecond);
  Read(json, "firstAfterTimeDamagePerHit", firstAfterTimeDamagePerHit);
  Read(json, "secondAfterTimeDamagePerHit", secondAfterTimeDamagePerHit);
  Read(json, "numberOfTargets", numberOfTargets);
  Read(json, "damagePerSecondPerTarget", damagePerSecondPerTarget);
  Read(json, "triggerRange", triggerRange);
  Read(json, "numberOfRounds", numberOfRounds);
  Read(json, "bonusDamagePerShot", bonusDamagePerShot);
}

// The level is stored as given. FirstLevelOf ignores it and takes the first row, so the rows must
// begin with level 1.
void DefenceBuildingLevelData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "level", level);
  engine::json::Read(json, "buildingData", buildingData);
  engine::json::Read(json, "warData", warData);
}

void DefenceBuildingData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "defenceBuildingType", defenceBuildingType);
  engine::json::Read(json, "defenceBuildingLevelData", defenceBuildingLevelData);
}

void DefenceBuildingStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "defenceBuildingData", defenceBuildingData);
}

}  // namespace Global::Data
