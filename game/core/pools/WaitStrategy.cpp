#include "game/core/pools/WaitStrategy.h"

#include "engine/async/LoopAwaiter.h"
#include "engine/async/OperationCanceledException.h"

namespace Zarn::PoolSystem {

engine::Task<IPoolObject*> WaitStrategy::HandlePoolBusy(Pool& pool, PoolVariablesPtr vars, const PoolParams& param) {
  (void)pool;
  (void)param;
  return Wait(std::move(vars));
}

engine::Task<IPoolObject*> WaitStrategy::Wait(PoolVariablesPtr vars) {
  if (!vars || !vars->semaphore || !vars->tokenSource) co_return nullptr;
  while (true) {
    if (!vars->poolQueue.empty()) {
      PoolObjectRef first = vars->poolQueue.front();
      vars->poolQueue.pop_front();
      co_return first.get();
    }
    // Both go when the pool is destroyed between two passes.
    if (!vars->semaphore || !vars->tokenSource) throw engine::OperationCanceledException();
    engine::CancellationToken token = vars->tokenSource->Token();
    if (!co_await vars->semaphore->WaitAsync(kWaitMilliseconds, token)) co_return nullptr;
    // A return signals before it queues its object: look again on a later pass.
    co_await engine::Yield(token);
  }
}

void WaitStrategy::Release(PoolVariables& vars) {
  if (vars.semaphore && vars.semaphore->CurrentCount() == 0) vars.semaphore->Release();
}

}  // namespace Zarn::PoolSystem
