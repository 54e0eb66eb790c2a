// Registers the village's data-asset classes under their type names, for
// assets loaded from data/, and names the village assets' resource paths.
// Safe to call more than once.
#pragma once

namespace InVillage {

void RegisterVillageAssetTypes();

namespace VillageDataPaths {
inline constexpr const char* VillageCameraDataPath = "Village/CameraData";
inline constexpr const char* BuildingPrefabDataPath = "Village/BuildingPrefabData";
// The upgrade condition groups the catalogue names: every upgradable kind but the hall, and the hall.
inline constexpr const char* BuildingUpgradeConditionsPath = "Village/Conditions/BuildingUpgradeConditions";
inline constexpr const char* TownHallUpgradeConditionsPath = "Village/Conditions/TownHallUpgradeConditions";
}  // namespace VillageDataPaths

}  // namespace InVillage
