// The pool of the bombers' blast effects: each blast shows for 1 s of game
// time where a bomber went off, then goes back to the pool. Blasts made from
// `bomberVfx` on demand, under no parent.
#pragma once

#include <optional>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Prefabs.h"
#include "game/core/pools/ObjectPool.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace WarZone {

class WarZoneBomberVfxManager;

class WarZoneBomberVfx : public engine::MonoBehaviour {
 public:
  static constexpr float kLifeTime = 1.0f;

  // Plays the blast and (re)starts its return to the manager's pool.
  // Returns the blast; not void, so the injector leaves it alone.
  WarZoneBomberVfx& Initialize(WarZoneBomberVfxManager* manager);

  // Authored on the template.
  engine::ParticleSystem* vfx = nullptr;

 private:
  engine::Routine ReturnLater();

  engine::WeakRef<WarZoneBomberVfxManager> _manager;
  engine::RoutineHandle _stopCoroutine;
};

class WarZoneBomberVfxManager : public engine::MonoBehaviour {
 public:
  // Shows one blast at the transform's position.
  void StartVfx(engine::Transform* target);
  void ReturnToPool(WarZoneBomberVfx* vfx);
  // Blasts waiting in the pool.
  int IdleCount();

  // Authored: the blast template.
  engine::PrefabRef bomberVfx{"WarZone/BomberBlast"};

 protected:
  void Awake() override;

 private:
  InVillage::ObjectPool<WarZoneBomberVfx>& Pool();

  std::optional<InVillage::ObjectPool<WarZoneBomberVfx>> _bomberVfxPool;
};

}  // namespace WarZone
