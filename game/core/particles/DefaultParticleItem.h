// The component on every particle template: a pooled object that plays at a
// place and goes back to its pool _lifeTime seconds (real time) after each
// play, or when returned by hand. At a life time of 0 or less it stays out
// until returned by hand. Only the newest countdown can return it, and a
// return by hand ends the running one.
#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/particles/IParticleObject.h"
#include "game/core/pools/IPoolObject.h"

namespace Zarn::PoolSystem {
class Pool;
}

namespace EcsParticleSystem {

class DefaultParticleItem final : public engine::MonoBehaviour,
                                  public Zarn::PoolSystem::IPoolObject,
                                  public IParticleObject {
 public:
  ~DefaultParticleItem() override;

  void OnSpawn(const Zarn::PoolSystem::PoolParams& param) override;
  void OnReset(const Zarn::PoolSystem::PoolParams& param) override;
  engine::GameObject* GetSceneObject() override;
  // Detaches the item (keeping its world position) and returns it to _pool.
  void TryManuelResetObject() override;
  // Activates the item at targetPosition and starts its countdown.
  void Play(engine::Vector3 targetPosition, const Zarn::PoolSystem::PoolParams& param) override;

  // Whether a countdown is running (tests).
  bool countdownRunning() const;

  // The pool this item returns to: the one whose entry lists its template.
  Zarn::PoolSystem::Pool* _pool = nullptr;
  float _lifeTime = 0;

 protected:
  void OnDestroy() override;

 public:
  void Initialize() override {}

 private:
  void StartCountdown();
  void CancelCountdown();
  static engine::Task<> Countdown(int milliseconds, engine::CancellationToken token,
                                  engine::WeakRef<DefaultParticleItem> item);

  engine::Task<> destroyTask;
  std::unique_ptr<engine::CancellationTokenSource> cancellationTokenSource;
};

}  // namespace EcsParticleSystem
