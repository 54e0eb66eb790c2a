/*
 * Takes a pooled item through one use: Play shows and places it and starts a countdown, and the
 * end of that countdown or a call from outside leads to TryManuelResetObject, which hands the item
 * back. The cancellation source stands for the current countdown and is replaced on each timed
 * start. The countdown holds the item weakly, so it can outlast it.
 */
#include "game/core/particles/DefaultParticleItem.h"

#include <cmath>
#include <limits>

#include "engine/async/LoopAwaiter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/pools/PoolManagerProvider.h"

namespace EcsParticleSystem {

DefaultParticleItem::~DefaultParticleItem() { CancelCountdown(); }

void DefaultParticleItem::OnSpawn(const Zarn::PoolSystem::PoolParams& param) {
  (void)param;
  gameObject()->SetActive(true);
}

void DefaultParticleItem::OnReset(const Zarn::PoolSystem::PoolParams& param) {
  (void)param;
  gameObject()->SetActive(false);
}

// Gives nullptr as soon as the component or its object is marked for destruction, so callers don't
// take up an item about to vanish.
engine::GameObject* DefaultParticleItem::GetSceneObject() {
  if (IsDestroyRequested() || gameObject()->IsDestroyRequested()) return nullptr;
  return gameObject();
}

void DefaultParticleItem::TryManuelResetObject() {
  // Comes first, so a countdown from this use can't fire later and return the item while it is out
  // again.
  CancelCountdown();
  transform()->SetParent(nullptr, true);
  Brisvald::PoolManagerProvider::PoolProvider().ResetObject(_pool, this, {});
}

void DefaultParticleItem::Play(engine::Vector3 targetPosition, const Zarn::PoolSystem::PoolParams& param) {
  (void)param;
  gameObject()->SetActive(true);
  transform()->setPosition(targetPosition);
  StartCountdown();
}

// The task is not valid until the first countdown starts, hence the first test.
bool DefaultParticleItem::countdownRunning() const { return destroyTask.valid() && !destroyTask.IsCompleted(); }

void DefaultParticleItem::OnDestroy() { CancelCountdown(); }

void DefaultParticleItem::StartCountdown() {
  if (_lifeTime <= 0) return;
  CancelCountdown();
  cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
  // In float, as authored: 0.7 s waits 700 ms, 1.2345 s waits 1234 ms.
  const float wanted = std::floor(_lifeTime * 1000.0f);
  // Converting a float beyond the int range is undefined, so it is capped. The limit rounds up to
  // 2147483648 as a float, and >= therefore catches every value that would not fit.
  const int milliseconds = wanted >= static_cast<float>(std::numeric_limits<int>::max())
                               ? std::numeric_limits<int>::max()
                               : static_cast<int>(wanted);
  destroyTask = Countdown(milliseconds, cancellationTokenSource->Token(), engine::WeakRef<DefaultParticleItem>(this));
}

void DefaultParticleItem::CancelCountdown() {
  if (!cancellationTokenSource) return;
  // Cancel ends the waiting countdown at once, inside this call.
  std::unique_ptr<engine::CancellationTokenSource> source = std::move(cancellationTokenSource);
  // The member is already empty here, so a nested CancelCountdown returns at its first line.
  source->Cancel();
  source->Dispose();
}

engine::Task<> DefaultParticleItem::Countdown(int milliseconds, engine::CancellationToken token,
                                              engine::WeakRef<DefaultParticleItem> item) {
  co_await engine::DelayRealtime(milliseconds, token);
  // Reached only when the delay ran out; the item may have been destroyed meanwhile, and then
  // nothing is left to return.
  if (DefaultParticleItem* alive = item.get()) alive->TryManuelResetObject();
}

}  // namespace EcsParticleSystem
