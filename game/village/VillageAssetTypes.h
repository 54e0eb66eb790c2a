// Registers the village's data-asset classes under their type names, for
// assets loaded from data/, and names the village assets' resource paths.
// Safe to call more than once.
#pragma once

namespace InVillage {

void RegisterVillageAssetTypes();

namespace VillageDataPaths {
inline constexpr const char* VillageCameraDataPath = "Village/CameraData";
inline constexpr const char* BuildingPrefabDataPath = "Village/BuildingPrefabData";
}  // namespace VillageDataPaths

}  // namespace InVillage
