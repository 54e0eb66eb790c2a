/*
 * Lends out arrows and takes them back through a pool built on first use. All access goes through
 * Pool(), so calls made before Awake work too.
 */
#include "game/battle/projectiles/WarZoneArrowManager.h"

#include "game/battle/projectiles/WarZoneArrow.h"

namespace WarZone {

void WarZoneArrowManager::Awake() { Pool(); }

InVillage::ObjectPool<WarZoneArrow>& WarZoneArrowManager::Pool() {
  // Built only once: another emplace would destroy the existing pool.
  if (!_arrowPool) _arrowPool.emplace(arrowPrefab, nullptr, 0);
  return *_arrowPool;
}

WarZoneArrow* WarZoneArrowManager::GetArrow() { return Pool().Get(); }

void WarZoneArrowManager::ReturnToPool(WarZoneArrow* arrow) { Pool().ReturnToPool(arrow); }

int WarZoneArrowManager::IdleCount() { return Pool().Count(); }

}  // namespace WarZone
