// The game's sounds. Each value is played through the sound table's entry for
// it (GameSoundDataContainer); authored GameSoundClick and GameSoundComponent
// objects may play any of them.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Core {

ENGINE_ENUM(GameSoundType, int32_t, None, ArcherAttack, AttackMusic, BomberAttack, BuildingCollapse, BuildingDragMove,
            BuildSelectArmy, BuildSelectDefence, BuildSelectResource, CloudWhoosh01, CloudWhoosh02, CollectFood,
            CollectGold, DefaultTap, GiantHit, HutSelect, Lose, MainMusic, Nature, Sword01, Sword02, TownHallSelect,
            Victory, WitchAttack, WorkerHammerBuilding)

}  // namespace Core
