// What a pool does when a request finds its idle queue empty.
#pragma once

#include "engine/async/Task.h"
#include "game/core/pools/PoolParams.h"
#include "game/core/pools/PoolVariables.h"

namespace Zarn::PoolSystem {

class IPoolObject;
class Pool;

class IPoolBusyStrategy {
 public:
  virtual ~IPoolBusyStrategy() = default;
  // An object for the request, or nullptr.
  virtual engine::Task<IPoolObject*> HandlePoolBusy(Pool& pool, PoolVariablesPtr vars, const PoolParams& param) = 0;
  virtual void Release(PoolVariables& vars) = 0;
};

}  // namespace Zarn::PoolSystem
