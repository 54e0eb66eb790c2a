// Single battle values of a building, answered straight from the balance
// tables: for the building at a cell of the player's map, or for a kind and
// level. The tables are read by position (kind k at position k, level n at
// position n - 1), not searched.
//
// Reads that find nothing (no building at the cell, a kind or level the
// tables lack) throw engine::LookupError naming what is missing.
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/Assets.h"
#include "game/common/BuildingCategory.h"
#include "game/data/static/BuildingCommonContentStaticData.h"
#include "game/data/static/DefenceBuildingStaticData.h"
#include "game/data/static/TrapBuildingStaticData.h"

namespace Global::Data {

class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;
class GameTestSettings;

class BuildingDataFactory final : public engine::ScriptableObject {
 public:
  // The building id of the tutorial's cannon (Onboarding, CannonOnboarding).
  static constexpr int kOnboardingCannonId = 81;

  BuildingDynamicDataProvider* DataProvider() const { return buildingDynamicDataProvider; }

  // Of the building at `position`, the map's cell shifted by (4, 4).
  int GetHealthData(engine::Vector2Int position) const;
  int GetDamageData(engine::Vector2Int position) const;
  float GetAttackRangeData(engine::Vector2Int position) const;
  void GetTrapData(engine::Vector2Int position, int& damage, float& hitRange, float& triggerRange) const;

  // Categories without level tables of their own (decoration, obstacle,
  // uniques) give a record of zeros; onboarding kinds have no levels.
  BuildingCommonContentStaticData GetCommonContentStaticDataInStaticData(BuildingCategory category, int type,
                                                                         int level) const;
  // The tutorial cannon's values come from the onboarding table, whatever
  // `type` and `level` say.
  StandardDefenceBuildingSpecificContentStaticData GetDefenceDataInStaticData(int type, int level,
                                                                              bool isOnboardingCannon) const;
  TrapBuildingCommonContentStaticData GetTrapDataInStaticData(int type, int level) const;

  // "buildingStaticDataWriter", "buildingDynamicDataProvider", "testSettings":
  // references.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  BuildingStaticDataWriter* buildingStaticDataWriter = nullptr;
  BuildingDynamicDataProvider* buildingDynamicDataProvider = nullptr;
  // Authored, not read.
  GameTestSettings* testSettings = nullptr;

 private:
  struct Located {
    int buildingId = 0;
    int category = 0;
    int type = 0;
    int level = 0;
  };
  Located Locate(engine::Vector2Int position) const;
};

}  // namespace Global::Data
