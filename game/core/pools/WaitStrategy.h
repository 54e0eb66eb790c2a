// Waits for a dry pool to get an object back: up to 5000 ms of real time per
// wait, as many waits as it takes, ended by the pool's cancellation source.
#pragma once

#include "game/core/pools/IPoolBusyStrategy.h"

namespace Zarn::PoolSystem {

class WaitStrategy final : public IPoolBusyStrategy {
 public:
  static constexpr int kWaitMilliseconds = 5000;

  // nullptr when one wait times out; OperationCanceledException when the
  // pool is reset or destroyed meanwhile.
  engine::Task<IPoolObject*> HandlePoolBusy(Pool& pool, PoolVariablesPtr vars, const PoolParams& param) override;
  // Gives the return signal when nobody holds it; never past one permit.
  void Release(PoolVariables& vars) override;

 private:
  static engine::Task<IPoolObject*> Wait(PoolVariablesPtr vars);
};

}  // namespace Zarn::PoolSystem
