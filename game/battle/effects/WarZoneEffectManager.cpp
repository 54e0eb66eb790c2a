#include "game/battle/effects/WarZoneEffectManager.h"

namespace WarZone {

void WarZoneEffectManager::PlayEffect(Global::Data::BarracksSoldier, engine::Vector3, engine::Vector3) {}

}  // namespace WarZone
