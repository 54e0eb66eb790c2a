// Grows a dry pool by its ExtendSize, all or nothing, within its MaxSize.
#pragma once

#include "game/core/pools/IPoolBusyStrategy.h"

namespace Zarn::PoolSystem {

class DynamicExtendStrategy final : public IPoolBusyStrategy {
 public:
  // Hands out the first of the new objects through the pool service, so it
  // is already recorded as in use.
  engine::Task<IPoolObject*> HandlePoolBusy(Pool& pool, PoolVariablesPtr vars, const PoolParams& param) override;
  // Not implemented: returns go through the wait strategy.
  void Release(PoolVariables& vars) override;
};

}  // namespace Zarn::PoolSystem
