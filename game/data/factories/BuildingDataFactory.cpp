/*
 * Answers battle questions in two steps: a map cell becomes a building id and level, the id is
 * split into category and type, and those numbers index the balance tables. The getters that take
 * a cell start with Locate and pass its result to the methods that take a type and level, which
 * can also be called directly. This class caches nothing, so each call looks at the map and tables
 * as they are then. The map provider and the tables must be set before a query that uses them, or
 * it throws LookupError.
 */
#include "game/data/factories/BuildingDataFactory.h"

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/data/container/GameTestSettings.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"

namespace Global::Data {

namespace {

std::string CellText(engine::Vector2Int position) {
  return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ")";
}

// Kinds count from 0: with 3 kinds, types 0 to 2 are found and 3 throws. The result refers into
// the vector, so it must not outlive the table.
template <class T>
const T& KindAt(const std::vector<T>& kinds, int type, const char* table) {
  if (type < 0 || static_cast<size_t>(type) >= kinds.size())
    throw engine::LookupError(std::string("No ") + table + " kind " + std::to_string(type) + " in the balance tables");
  return kinds[static_cast<size_t>(type)];
}

// Levels count from 1: with 10 records, level 1 reads index 0 and level 10 reads index 9, while 0
// and 11 throw. `what` serves only the error text.
template <class T>
const T& LevelAt(const std::vector<T>& levels, int level, const std::string& what) {
  if (level < 1 || static_cast<size_t>(level) > levels.size())
    throw engine::LookupError("No level " + std::to_string(level) + " of " + what + " in the balance tables");
  return levels[static_cast<size_t>(level - 1)];
}

std::string KindText(const char* table, int type) { return std::string(table) + " kind " + std::to_string(type); }

}  // namespace

// The level is filled in by the map lookup, while category and type are worked out from the id
// alone. An id of 0 stands for an empty cell, so it is rejected before it is split.
BuildingDataFactory::Located BuildingDataFactory::Locate(engine::Vector2Int position) const {
  if (!buildingDynamicDataProvider) throw engine::LookupError("BuildingDataFactory: no map provider");
  Located found;
  found.buildingId = buildingDynamicDataProvider->BuildingMapData().GetBuildId(position, found.level);
  if (found.buildingId == 0) throw engine::LookupError("No building at the cell " + CellText(position));
  Core::BuildingIdGenerator::GetBuildingType(found.buildingId, found.category, found.type);
  return found;
}

int BuildingDataFactory::GetHealthData(engine::Vector2Int position) const {
  Located b = Locate(position);
  return GetCommonContentStaticDataInStaticData(static_cast<BuildingCategory>(b.category), b.type, b.level).health;
}

// The category is not checked here, so the cell must hold a defence building or the onboarding
// cannon: the type is used as a Defence index whatever category it came with. The cannon is
// recognised by its id, because its values are in another table.
int BuildingDataFactory::GetDamageData(engine::Vector2Int position) const {
  Located b = Locate(position);
  return GetDefenceDataInStaticData(b.type, b.level, b.buildingId == kOnboardingCannonId).damagePerSecond;
}

float BuildingDataFactory::GetAttackRangeData(engine::Vector2Int position) const {
  Located b = Locate(position);
  return GetDefenceDataInStaticData(b.type, b.level, b.buildingId == kOnboardingCannonId).attackRangeMax;
}

// The outputs are assigned only after both lookups have succeeded, so a throw leaves the caller's
// variables as they were.
void BuildingDataFactory::GetTrapData(engine::Vector2Int position, int& damage, float& hitRange,
                                      float& triggerRange) const {
  Located b = Locate(position);
  TrapBuildingCommonContentStaticData trap = GetTrapDataInStaticData(b.type, b.level);
  damage = trap.damage;
  hitRange = trap.damageRadius;
  triggerRange = trap.triggerRadius;
}

// Each category keeps its shared values in a differently shaped table, so each case picks its own
// path to the same record type. The record is returned by value and stays valid if the tables
// change later.
BuildingCommonContentStaticData BuildingDataFactory::GetCommonContentStaticDataInStaticData(BuildingCategory category,
                                                                                            int type, int level) const {
  if (!buildingStaticDataWriter) throw engine::LookupError("BuildingDataFactory: no building balance tables");
  const BuildingStaticData& tables = buildingStaticDataWriter->Data();
  switch (category) {
    case BuildingCategory::Resources: {
      const auto& kind = KindAt(tables.resourcesBuildingStaticData.resourcesData, type, "Resources");
      return LevelAt(kind.resourcesLevelData, level, KindText("Resources", type)).buildingCommonContentStaticData;
    }
    case BuildingCategory::Defence: {
      const auto& kind = KindAt(tables.defenceBuildingStaticData.defenceBuildingData, type, "Defence");
      return LevelAt(kind.defenceBuildingLevelData, level, KindText("Defence", type)).buildingData;
    }
    case BuildingCategory::Traps: {
      const auto& kind = KindAt(tables.trapBuildingStaticData.trapStaticData, type, "Traps");
      return LevelAt(kind.trapLevelData, level, KindText("Traps", type)).buildingData;
    }
    case BuildingCategory::Army: {
      const auto& kind = KindAt(tables.armyBuildingStaticData.armyStaticData, type, "Army");
      return LevelAt(kind.armyBuildingLevelData, level, KindText("Army", type)).commonContent;
    }
    // Wall and hall have a single list of levels and no kinds, so `type` is ignored for both.
    case BuildingCategory::Wall:
      return LevelAt(tables.wallBuildingStaticData.wallBuildingLevelContent, level, "the wall").commonContent;
    case BuildingCategory::Hall:
      return LevelAt(tables.hallBuildingStaticData.hallBuildingLevelContent, level, "the town hall").commonContent;
    // Here `level` is ignored, but `type` must still be within the table.
    case BuildingCategory::Onboarding:
      return KindAt(tables.onboardBuildingStaticData.onboardingBuildingStaticDataContent, type, "Onboarding")
          .commonContent;
    // No exception here, unlike a missing kind or level: health, for one, reads as 0.
    default:
      return {};
  }
}

StandardDefenceBuildingSpecificContentStaticData BuildingDataFactory::GetDefenceDataInStaticData(
    int type, int level, bool isOnboardingCannon) const {
  if (!buildingStaticDataWriter) throw engine::LookupError("BuildingDataFactory: no building balance tables");
  const BuildingStaticData& tables = buildingStaticDataWriter->Data();
  if (isOnboardingCannon) {
    // The enumerator's value is used as the index, so the onboarding table must keep its records
    // in enum order.
    const int cannon = static_cast<int>(BuildingOnboarding::CannonOnboarding);
    return KindAt(tables.onboardBuildingStaticData.onboardingBuildingStaticDataContent, cannon, "Onboarding")
        .defenceBuildingData.warData;
  }
  const auto& kind = KindAt(tables.defenceBuildingStaticData.defenceBuildingData, type, "Defence");
  return LevelAt(kind.defenceBuildingLevelData, level, KindText("Defence", type)).warData;
}

TrapBuildingCommonContentStaticData BuildingDataFactory::GetTrapDataInStaticData(int type, int level) const {
  if (!buildingStaticDataWriter) throw engine::LookupError("BuildingDataFactory: no building balance tables");
  const auto& kind = KindAt(buildingStaticDataWriter->Data().trapBuildingStaticData.trapStaticData, type, "Traps");
  return LevelAt(kind.trapLevelData, level, KindText("Traps", type)).warData;
}

// A key that is absent leaves the reference as it was.
void BuildingDataFactory::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("buildingStaticDataWriter"); it != json.end())
    buildingStaticDataWriter = reader.Ref<BuildingStaticDataWriter>(*it);
  if (auto it = json.find("buildingDynamicDataProvider"); it != json.end())
    buildingDynamicDataProvider = reader.Ref<BuildingDynamicDataProvider>(*it);
  if (auto it = json.find("testSettings"); it != json.end()) testSettings = reader.Ref<GameTestSettings>(*it);
}

}  // namespace Global::Data
