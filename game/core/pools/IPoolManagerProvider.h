// The pool service: pools registered by their asset's PoolID, objects handed
// out asynchronously and taken back. A null pool counts as unregistered.
#pragma once

#include <cstdint>

#include "engine/async/Task.h"
#include "game/core/pools/PoolParams.h"

namespace Zarn::PoolSystem {

class IPoolObject;
class Pool;

struct PoolObjectCount {
  int32_t inQueue = 0;
  int32_t InUse = 0;
};

class IPoolManagerProvider {
 public:
  virtual ~IPoolManagerProvider() = default;
  virtual void InitializePool(Pool* pool, const PoolParams& param) = 0;
  // An idle object, now recorded as in use, or nullptr. Neither activates it
  // nor calls OnSpawn.
  virtual engine::Task<IPoolObject*> GetObject(Pool* pool, const PoolParams& param) = 0;
  virtual void ResetObject(Pool* pool, IPoolObject* obj, const PoolParams& param) = 0;
  virtual void DestroyPool(Pool* pool, bool hardDestroy) = 0;
  virtual void ResetPool(Pool* pool) = 0;
  virtual PoolObjectCount GetPoolObjectCount(Pool* pool) = 0;
};

}  // namespace Zarn::PoolSystem
