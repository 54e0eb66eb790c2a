// One barracks training item as the army hub carries it between the
// barracks screens; the hubs only pass it through.
#pragma once

#include <cstdint>

#include "game/common/BarracksSoldier.h"

namespace engine {
class Sprite;
}

namespace InVillage {

struct UIBarracksSoldierCreateData {
  Global::Data::BarracksSoldier barracksSoldier = Global::Data::BarracksSoldier::Barbarian;
  engine::Sprite* soldierSprite = nullptr;
  int32_t createTime = 0;
  int32_t defaultCreateTime = 0;
  int32_t barackSoldierBarackLevelRequired = 0;
  bool inProduction = false;
  int32_t capacity = 0;
  // Which queued unit this is (0 for a button's own record): every queued
  // unit is a record of its own, so a removal finds exactly its unit.
  int32_t queueId = 0;
};

}  // namespace InVillage
