/*
 * Shows blasts borrowed from a pool that is built on first use. StartVfx takes a blast, places it
 * and initializes it; Initialize plays the particles and starts the timed routine that gives the
 * blast back.
 */
#include "game/battle/projectiles/WarZoneBomberVfxManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace WarZone {

WarZoneBomberVfx& WarZoneBomberVfx::Initialize(WarZoneBomberVfxManager* manager) {
  _manager = manager;
  if (vfx) vfx->Play();
  // A timer left from an earlier use would send the restarted blast back too soon.
  if (_stopCoroutine) engine::StopRoutine(this, _stopCoroutine);
  _stopCoroutine = engine::StartRoutine(this, ReturnLater());
  return *this;
}

engine::Routine WarZoneBomberVfx::ReturnLater() {
  co_await engine::WaitForSeconds(kLifeTime);
  // The manager is held weakly and may be gone after the wait; the blast is then not returned.
  if (auto* manager = _manager.get()) manager->ReturnToPool(this);
}

void WarZoneBomberVfxManager::Awake() { Pool(); }

InVillage::ObjectPool<WarZoneBomberVfx>& WarZoneBomberVfxManager::Pool() {
  if (!_bomberVfxPool) _bomberVfxPool.emplace(bomberVfx, nullptr, 0);
  return *_bomberVfxPool;
}

void WarZoneBomberVfxManager::StartVfx(engine::Transform* target) {
  if (!target) return;
  WarZoneBomberVfx* blast = Pool().Get();
  // Placed before the particles play, so they do not start at the blast's previous spot. The
  // position is taken once; the blast does not follow the target.
  blast->transform()->setPosition(target->position());
  blast->Initialize(this);
}

void WarZoneBomberVfxManager::ReturnToPool(WarZoneBomberVfx* vfx) { Pool().ReturnToPool(vfx); }

int WarZoneBomberVfxManager::IdleCount() { return Pool().Count(); }

}  // namespace WarZone
