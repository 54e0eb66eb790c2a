// Level tables of the defences, with their battle values per level.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/common/TargetType.h"
#include "game/data/static/BuildingCommonContentStaticData.h"
#include "game/data/static/BuildingTableEnums.h"
#include "game/data/types/BuildingKinds.h"

namespace Global::Data {

// A defence's battle values at one level; the fields a kind does not use stay 0.
struct StandardDefenceBuildingSpecificContentStaticData {
  WarZone::TargetType unitTypeTargetedType = WarZone::TargetType::Ground;
  DamageType damageType = DamageType::SingleTarget;
  int32_t damagePerSecond = 0;
  int32_t damagePerShot = 0;
  int32_t splashDamageFirstValue = 0;
  int32_t splashDamageSecondValue = 0;
  // Speed, attack ranges and times are float, while the damage values are whole numbers.
  float attackSpeed = 0;
  float attackRangeMax = 0;
  float attackRangeMin = 0;
  int32_t initialDamagePerSecond = 0;
  // The first and second stage each have a time, a value per second and a value per hit, so
  // another stage would take three fields and three reads.
  float firstAfterTime = 0;
  float secondAfterTime = 0;
  int32_t firstAfterTimeDamagePerSecond = 0;
  int32_t secondAfterTimeDamagePerSecond = 0;
  int32_t firstAfterTimeDamagePerHit = 0;
  int32_t secondAfterTimeDamagePerHit = 0;
  int32_t numberOfTargets = 0;
  int32_t damagePerSecondPerTarget = 0;
  // Whole numbers only, unlike the two attack ranges.
  int32_t triggerRange = 0;
  int32_t numberOfRounds = 0;
  int32_t bonusDamagePerShot = 0;

  // A new field also needs a line in this method, or it keeps its default whatever the data says.
  void FromJson(const engine::Json& json);
};

struct DefenceBuildingLevelData {
  // Should agree with the row's position, as readers index by it: level 3 belongs at index 2.
  int32_t level = 0;
  BuildingCommonContentStaticData buildingData;
  StandardDefenceBuildingSpecificContentStaticData warData;

  void FromJson(const engine::Json& json);
};

// One entry per kind. The search by kind uses the first match and other readers index by kind, so
// entries belong in enum order without duplicates.
struct DefenceBuildingData {
  BuildingDefence defenceBuildingType = BuildingDefence::Cannon;
  std::vector<DefenceBuildingLevelData> defenceBuildingLevelData;

  void FromJson(const engine::Json& json);
};

struct DefenceBuildingStaticData {
  std::vector<DefenceBuildingData> defenceBuildingData;

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
