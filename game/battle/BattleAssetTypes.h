// Registers the battle's data-asset types with the asset database (safe to
// call more than once).
#pragma once

namespace WarZone {

void RegisterBattleAssetTypes();

// The battle's data set, by resource path.
inline constexpr const char* RankStaticDataPath = "Battle/RankStaticData";
inline constexpr const char* EnemySoldierRankDataPath = "Battle/EnemySoldierRankData";
inline constexpr const char* FakeDataProfilePath = "Battle/FakeDataProfile";
inline constexpr const char* WarZoneBuildingVisualDataNewPath = "Battle/WarZoneBuildingVisualDataNew";
inline constexpr const char* SoldierInputDataPath = "Battle/SoldierInputData";

}  // namespace WarZone
