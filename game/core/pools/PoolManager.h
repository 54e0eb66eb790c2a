// The pool service itself. Pools live here for the whole process; their
// objects are scene objects that go with their scene, so every object is
// reached through a PoolObjectRef and left alone once it is gone.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/core/pools/IPoolBusyStrategy.h"
#include "game/core/pools/IPoolManagerProvider.h"
#include "game/core/pools/PoolVariables.h"

namespace Zarn::PoolSystem {

class PoolManager final : public IPoolManagerProvider {
 public:
  PoolManager();
  ~PoolManager() override;

  // Registers the pool anew (a record under the same id is replaced, its
  // objects left as they are). Throws when the template has no pool object;
  // the pool is then not registered.
  void InitializePool(Pool* pool, const PoolParams& param) override;
  engine::Task<IPoolObject*> GetObject(Pool* pool, const PoolParams& param) override;
  // An object that already stands idle in the pool is not queued again.
  void ResetObject(Pool* pool, IPoolObject* obj, const PoolParams& param) override;
  void DestroyPool(Pool* pool, bool hardDestroy) override;
  void ResetPool(Pool* pool) override;
  PoolObjectCount GetPoolObjectCount(Pool* pool) override;

 private:
  PoolVariablesPtr Find(const Pool* pool) const;
  engine::Task<IPoolObject*> GetObjectAsync(Pool* pool, PoolVariablesPtr vars, PoolParams param);

  std::map<std::string, PoolVariablesPtr> pools;
  std::unique_ptr<IPoolBusyStrategy> dynamicExtendStrategy;
  std::unique_ptr<IPoolBusyStrategy> waitStrategy;
};

}  // namespace Zarn::PoolSystem
