// The templates of the battle's deployment bar and spent summary, built from
// code: "WarZone/SoldierSpawnArea" (a deploy button), "WarZone/TempSpawnArea"
// (an empty slot) and "WarZone/SoldierSpentArea" (a summary row).
#pragma once

namespace Scenes {

inline constexpr const char* kSoldierSpawnAreaPrefab = "WarZone/SoldierSpawnArea";
inline constexpr const char* kTempSpawnAreaPrefab = "WarZone/TempSpawnArea";
inline constexpr const char* kSoldierSpentAreaPrefab = "WarZone/SoldierSpentArea";

// The deploy button's size; the bar's grid cells match it.
inline constexpr float kSoldierSpawnAreaWidth = 96;
inline constexpr float kSoldierSpawnAreaHeight = 112;

void RegisterBattleUiPrefabs();

}  // namespace Scenes
