// Registers the battle's data-asset types with the asset database (safe to
// call more than once), and the scalar value type its finish record uses.
#pragma once

namespace WarZone {

void RegisterBattleAssetTypes();

// The battle's data set, by resource path.
inline constexpr const char* RankStaticDataPath = "Battle/RankStaticData";
inline constexpr const char* EnemySoldierRankDataPath = "Battle/EnemySoldierRankData";
inline constexpr const char* FakeDataProfilePath = "Battle/FakeDataProfile";
inline constexpr const char* WarZoneBuildingVisualDataNewPath = "Battle/WarZoneBuildingVisualDataNew";
// The finish record's scalar value of the stars (an IntegerData).
inline constexpr const char* WarFinishCollectedDataPath = "Battle/WarFinishCollectedData";
inline constexpr const char* SoldierInputDataPath = "Battle/SoldierInputData";

}  // namespace WarZone
