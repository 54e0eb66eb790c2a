/*
 * Reached from PoolManager's GetObjectAsync when the idle queue is empty. It checks the step and
 * the bound, adds ExtendSize objects to the record, then asks the pool service again, which now
 * takes the queue path instead of coming back here.
 */
#include "game/core/pools/DynamicExtendStrategy.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "game/core/pools/IPoolObject.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolGrowth.h"
#include "game/core/pools/PoolManagerProvider.h"

namespace Zarn::PoolSystem {

engine::Task<IPoolObject*> DynamicExtendStrategy::HandlePoolBusy(Pool& pool, PoolVariablesPtr vars,
                                                                 const PoolParams& param) {
  // Runs to its end before returning: the nested request finds the new objects.
  if (!vars) return engine::Task<IPoolObject*>::FromResult(nullptr);
  if (pool.ExtendSize <= 0) {
    // A step of nothing would ask the pool again without end.
    engine::Debug::LogError("Pool " + pool.PoolID + " can't expand with an extend size of " +
                            std::to_string(pool.ExtendSize));
    return engine::Task<IPoolObject*>::FromResult(nullptr);
  }
  // The whole step must fit: with Size 8, ExtendSize 5 and MaxSize 10, 13 exceeds 10 and nothing
  // is added, although two more would fit.
  if (pool.MaxSize > 0 && vars->Size + pool.ExtendSize > pool.MaxSize) {
    engine::Debug::Log("Pool " + pool.PoolID + " can't expand any more size : " + std::to_string(vars->Size) +
                       " / max : " + std::to_string(pool.MaxSize));
    return engine::Task<IPoolObject*>::FromResult(nullptr);
  }
  for (int32_t i = 0; i < pool.ExtendSize; ++i) {
    AddNewObject(pool, *vars, param);
    // Raised per object, so if AddNewObject throws for lack of a pool object, Size covers just
    // those already made.
    ++vars->Size;
  }
  engine::Debug::Log("Pool " + pool.PoolID + " Extended");
  return Brisvald::PoolManagerProvider::PoolProvider().GetObject(&pool, {});
}

void DynamicExtendStrategy::Release(PoolVariables& vars) {
  (void)vars;
  throw engine::InvalidOperationError("The method or operation is not implemented.");
}

}  // namespace Zarn::PoolSystem
