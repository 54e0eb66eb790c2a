// Level tables of the traps, with their battle values per level.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/common/TargetType.h"
#include "game/data/static/BuildingCommonContentStaticData.h"
#include "game/data/static/BuildingTableEnums.h"

namespace Global::Data {

// Battle values of a trap at one level. The record is the same for each trap type, so damage,
// capacity and the radii are present even where a type has no use for them, and stay 0 unless set.
struct TrapBuildingCommonContentStaticData {
  TrapType trapType = TrapType::Bomb;
  DamageType damageType = DamageType::SingleTarget;
  WarZone::TargetType unitType = WarZone::TargetType::Ground;
  int32_t damage = 0;
  int32_t holeCapacity = 0;
  float damageRadius = 0;
  float triggerRadius = 0;

  void FromJson(const engine::Json& json);
};

struct TrapLevelData {
  // Stored as data; the type itself does not tie it to the row's position in the list.
  int32_t level = 0;
  BuildingCommonContentStaticData buildingData;
  TrapBuildingCommonContentStaticData warData;

  void FromJson(const engine::Json& json);
};

struct TrapStaticData {
  // The default is Bomb, so a default-built table looks like a bomb table without levels.
  TrapType trapType = TrapType::Bomb;
  std::vector<TrapLevelData> trapLevelData;

  void FromJson(const engine::Json& json);
};

struct TrapBuildingStaticData {
  std::vector<TrapStaticData> trapStaticData;

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
