#include "game/battle/loot/UIWarZoneCurrencyManager.h"

namespace WarZone {

void UIWarZoneCurrencyManager::OnEnemySoldierKilled() {}

void UIWarZoneCurrencyManager::ProcessTownHallAttack(float, bool) {}

}  // namespace WarZone
