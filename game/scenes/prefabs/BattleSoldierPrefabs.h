// The battle's soldier templates, one per soldier kind, registered by name,
// and the spawner's list of them.
#pragma once

#include <string>
#include <vector>

#include "game/battle/spawn/WarZoneSoldierSpawner.h"
#include "game/common/BarracksSoldier.h"

namespace Scenes {

// "Battle/Soldier/<kind>".
std::string BattleSoldierPrefabName(Global::Data::BarracksSoldier kind);
// Registers every kind's template. The templates read the kinds' type data
// from the data set when they are built.
void RegisterBattleSoldierPrefabs();
// One entry per kind, for WarZoneSoldierSpawner::soldierPrefabs.
std::vector<WarZone::SoldierPrefabEntry> BattleSoldierPrefabEntries();

}  // namespace Scenes
