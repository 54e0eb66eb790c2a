// The battle's town-hall template and the building visuals the battle shows
// for both sides (town hall, barracks, academy), built from code until art
// exists. The scene's installer calls RegisterBattleHallPrefabs once.
#pragma once

#include "game/battle/halls/WarZoneBuildingVisualType.h"

namespace Scenes {

// The hall: a 6 x 6 block tinted by side when it is initialised, with its
// health display ("HealthCanvas", a world-space canvas) and its obstacle.
inline constexpr const char* kBattleTownHallPrefab = "Battle/TownHall";

// "Battle/Visuals/<User|Enemy><Kind>": a sprite with its shadow, each shown
// by a WarZoneBuildingVisualControllerNew.
const char* BattleBuildingVisualPrefab(WarZone::WarZoneBuildingVisualType type, bool isEnemy);

void RegisterBattleHallPrefabs();

}  // namespace Scenes
