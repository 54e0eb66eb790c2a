// One soldier kind with its level. The level item, the deck view and the
// panels share these records.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/platform/JsonFwd.h"
#include "game/common/BarracksSoldier.h"

namespace Global::Data {

struct Soldier {
  BarracksSoldier soldierType = BarracksSoldier::Barbarian;
  int32_t level = 1;

  void Initialize(int newLevel, BarracksSoldier soldier) {
    level = newLevel;
    soldierType = soldier;
  }
  void UpgradeSoldier() { ++level; }

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

using SoldierPtr = std::shared_ptr<Soldier>;

}  // namespace Global::Data
