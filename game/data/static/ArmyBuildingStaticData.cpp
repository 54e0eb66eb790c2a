/*
 * Fills the army building tables from JSON and finds the highest level a town hall opens. Each
 * FromJson hands its nested records on to their own FromJson through Read.
 */
#include "game/data/static/ArmyBuildingStaticData.h"

#include <algorithm>

#include "engine/platform/Json.h"

namespace Global::Data {

void ArmBuildingData::FromJson(const engine::Json& json) { engine::json::Read(json, "capacity", capacity); }

void ArmyBuildingLevelData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "level", level);
  engine::json::Read(json, "armyBuildingData", armyBuildingData);
  engine::json::Read(json, "commonContent", commonContent);
}

void ArmyStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "buildingArmyType", buildingArmyType);
  engine::json::Read(json, "armyBuildingLevelData", armyBuildingLevelData);
}

// Selects by buildingArmyType, not by position, and looks at every row, so the rows need no order.
// With levels 1, 2 and 3 requiring halls 1, 3 and 5, hall 4 gives 2.
int ArmyBuildingStaticData::GetMaxArmyLevel(int hallLevel, BuildingArmy armyType) const {
  int best = 0;
  for (const ArmyStaticData& army : armyStaticData) {
    if (army.buildingArmyType != armyType) continue;
    for (const ArmyBuildingLevelData& row : army.armyBuildingLevelData)
      if (row.commonContent.townHallLevelRequired <= hallLevel) best = std::max(best, row.level);
  }
  return best;
}

void ArmyBuildingStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "armyStaticData", armyStaticData);
}

}  // namespace Global::Data
