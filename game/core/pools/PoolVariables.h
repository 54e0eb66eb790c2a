// The run-time record of one registered pool. The pool manager holds it by
// shared pointer so that a wait still pending on a replaced record keeps it
// alive until the wait ends.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/async/AsyncSemaphore.h"
#include "engine/async/CancellationTokenSource.h"
#include "game/core/pools/PoolObjectRef.h"

namespace Zarn::PoolSystem {

struct PoolVariables {
  // Idle objects, first in first out.
  std::deque<PoolObjectRef> poolQueue;
  // Objects made for the pool so far, idle or handed out; only grows.
  int32_t Size = 0;
  // The return signal of the wait strategy: at most one permit.
  std::unique_ptr<engine::AsyncSemaphore> semaphore;
  // Cancels the pool's pending waits.
  std::unique_ptr<engine::CancellationTokenSource> tokenSource;
  // Handed out and not yet returned, in the order they went out.
  std::vector<PoolObjectRef> InUse;
};

using PoolVariablesPtr = std::shared_ptr<PoolVariables>;

}  // namespace Zarn::PoolSystem
