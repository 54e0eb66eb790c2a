// Makes a pool's objects from its template, as roots of the active scene.
#pragma once

#include "game/core/pools/IPoolObjectFactory.h"

namespace Zarn::PoolSystem {

class PoolObjectFactory final : public IPoolObjectFactory {
 public:
  IPoolObject* CrateNewObject(Pool& pool) override;
};

}  // namespace Zarn::PoolSystem
