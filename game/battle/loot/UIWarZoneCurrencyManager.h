// The battle's four loot numbers and the one writer of a won battle's loot.
#pragma once

#include "engine/core/Component.h"

namespace WarZone {

class UIWarZoneCurrencyManager : public engine::MonoBehaviour {
 public:
  // A hit took an opponent soldier to 0 hit points or below.
  void OnEnemySoldierKilled();
  // A hit on the opponent's hall: ratio = 1 - left / maximum; isDead when
  // nothing is left. Called before the battle state changes.
  void ProcessTownHallAttack(float ratio, bool isDead);
};

}  // namespace WarZone
