// One laboratory research item as the army hub carries it between the
// laboratory screens; the hubs only pass it through.
#pragma once

#include <cstdint>

#include "game/common/BarracksSoldier.h"

namespace engine {
class Sprite;
}

namespace InVillage {

struct UILaboratorySoldierCreateData {
  Global::Data::BarracksSoldier barackSoldier = Global::Data::BarracksSoldier::Barbarian;
  int32_t laboratoryResearchTime = 0;
  int32_t researchCost = 0;
  int32_t laboratoryLevelRequired = 0;
  int32_t barracksLevel = 0;
  int32_t soldierLevel = 0;
  engine::Sprite* soldierSprite = nullptr;
  engine::Sprite* soldierLockedSprite = nullptr;
};

}  // namespace InVillage
