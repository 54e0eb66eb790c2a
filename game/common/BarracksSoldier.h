// The soldier kinds that barracks train and battles deploy.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Global::Data {

ENGINE_ENUM(BarracksSoldier, int32_t, Barbarian, Archer, Giant, Goblin, WallBreaker, Balloon, Wizard, Healer, Dragon,
            Pekka, BabyDragon, Miner, HogRiderModel, Golem, HeadHunter, Witch, BarbarianKing)

}  // namespace Global::Data
