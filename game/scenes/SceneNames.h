// The build list: every scene by name and build index.
#pragma once

#include "game/startup/SceneLoader.h"

namespace Scenes::SceneNames {

// Each index is paired with its name by hand, from 0 to 4, so a reordered build list means
// changing both. The last three names come from SceneLoader, which keeps the two in step.
inline constexpr const char* Preload = "00_Preload";
inline constexpr int PreloadIndex = 0;
inline constexpr const char* Loading = "01_Loading";
inline constexpr int LoadingIndex = 1;
inline constexpr const char* Village = Core::SceneLoader::kVillageScene;
inline constexpr int VillageIndex = 2;
inline constexpr const char* WarZone = Core::SceneLoader::kWarZoneScene;
inline constexpr int WarZoneIndex = 3;
inline constexpr const char* AttackWaiting = Core::SceneLoader::kAttackWaitingScene;
inline constexpr int AttackWaitingIndex = 4;

}  // namespace Scenes::SceneNames
