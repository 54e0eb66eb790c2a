/*
 * Leaves vars.Size to the callers: InitializePool sets it once at the end, while the extend
 * strategy raises it per object.
 */
#include "game/core/pools/PoolGrowth.h"

#include "engine/core/Errors.h"
#include "game/core/pools/IPoolObject.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManagerProvider.h"

namespace Zarn::PoolSystem {

void AddNewObject(Pool& pool, PoolVariables& vars, const PoolParams& param) {
  IPoolObject* object = Brisvald::PoolManagerProvider::PoolObjectFactory().CrateNewObject(pool);
  if (!object)
    throw engine::InvalidOperationError("Pool " + pool.PoolID + ": template '" + pool.Template.name +
                                        "' has no pool object");
  // Queued before OnReset, so during growth an object that returns itself from there is found idle
  // and ignored.
  vars.poolQueue.emplace_back(object);
  object->OnReset(param);
}

}  // namespace Zarn::PoolSystem
