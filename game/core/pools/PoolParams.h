// The argument list handed through the pool service to pooled objects.
// Every caller in the game passes an empty one.
#pragma once

#include <any>
#include <vector>

namespace Zarn::PoolSystem {

using PoolParams = std::vector<std::any>;

}  // namespace Zarn::PoolSystem
