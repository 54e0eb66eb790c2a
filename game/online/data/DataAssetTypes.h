// The scalar player data's asset types and paths.
#pragma once

namespace DataSystem {

inline constexpr const char* DataProviderListsPath = "Values/DataProviderLists";
inline constexpr const char* ExperienceDataPath = "Values/Experience";
inline constexpr const char* LevelDataPath = "Values/Level";
inline constexpr const char* FinishedUpgradesDataPath = "Values/FinishedUpgrades";

// IntegerData, FloatData, CharData, DataProviderLists, ScalarLocalDataProvider.
void RegisterScalarDataAssetTypes();

}  // namespace DataSystem
