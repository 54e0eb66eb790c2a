// Stand-ins until the projectiles land.
#include "game/battle/projectiles/WarZoneArrow.h"
#include "game/battle/projectiles/WarZoneArrowManager.h"
#include "game/battle/projectiles/WarZoneBomberVfxManager.h"

namespace WarZone {

void WarZoneArrow::Initialize(WarZoneEffectManager*, Core::AudioManager*) {}
// Calls back at once, with no flight and no damage, so a caller waiting for the arrow's return
// still gets it.
void WarZoneArrow::Throw(ITarget*, int, std::function<void(WarZoneArrow*)> onHit) {
  if (onHit) onHit(this);
}
// No arrow is handed out here, so the caller has to cope with null.
WarZoneArrow* WarZoneArrowManager::GetArrow() { return nullptr; }
void WarZoneArrowManager::ReturnToPool(WarZoneArrow*) {}
void WarZoneBomberVfxManager::StartVfx(engine::Transform*) {}

}  // namespace WarZone
