// Filling a pool: one new object from the process-wide factory, queued idle.
// Shared by initialisation and growth.
#pragma once

#include "game/core/pools/PoolParams.h"
#include "game/core/pools/PoolVariables.h"

namespace Zarn::PoolSystem {

class Pool;

// Throws InvalidOperationError when the template carries no pool object.
void AddNewObject(Pool& pool, PoolVariables& vars, const PoolParams& param);

}  // namespace Zarn::PoolSystem
