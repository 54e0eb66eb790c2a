// Level tables of the barracks, army camp and laboratory. The village indexes
// `armyStaticData` by the kind's number, so kind k stands at position k.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/data/static/BuildingCommonContentStaticData.h"
#include "game/data/types/BuildingKinds.h"

namespace Global::Data {

struct ArmBuildingData {
  // Camp: housing space; barracks: training queue room.
  int32_t capacity = 0;

  void FromJson(const engine::Json& json);
};

struct ArmyBuildingLevelData {
  int32_t level = 0;
  ArmBuildingData armyBuildingData;
  BuildingCommonContentStaticData commonContent;

  void FromJson(const engine::Json& json);
};

struct ArmyStaticData {
  BuildingArmy buildingArmyType = BuildingArmy::Barracks;
  std::vector<ArmyBuildingLevelData> armyBuildingLevelData;

  void FromJson(const engine::Json& json);
};

struct ArmyBuildingStaticData {
  std::vector<ArmyStaticData> armyStaticData;

  // The highest level of that kind open at the town-hall level; 0 when none.
  int GetMaxArmyLevel(int hallLevel, BuildingArmy armyType) const;
  int GetMaxBarracksLevel(int hallLevel) const { return GetMaxArmyLevel(hallLevel, BuildingArmy::Barracks); }
  int GetMaxAcademyLevel(int hallLevel) const { return GetMaxArmyLevel(hallLevel, BuildingArmy::Laboratory); }

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
