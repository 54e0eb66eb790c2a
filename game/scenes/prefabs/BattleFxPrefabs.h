// The battle's effect templates: the archer's arrow ("WarZone/Arrow"), the
// bomber's blast ("WarZone/BomberBlast") and one hit effect per kind that
// hits with one ("WarZone/Hit/<Kind>": the melee kinds and the Archer).
#pragma once

#include <vector>

#include "engine/platform/Prefabs.h"
#include "game/common/BarracksSoldier.h"

namespace Scenes {

inline constexpr const char* kWarZoneArrowPrefab = "WarZone/Arrow";
inline constexpr const char* kWarZoneBomberBlastPrefab = "WarZone/BomberBlast";

void RegisterBattleFxPrefabs();
// The kinds with a hit-effect template, and the templates in that order
// (for the effect manager's `effectObjects`).
const std::vector<Global::Data::BarracksSoldier>& BattleHitEffectKinds();
std::vector<engine::PrefabRef> BattleHitEffectPrefabs();

}  // namespace Scenes
