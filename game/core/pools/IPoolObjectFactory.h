// Makes the objects of a pool.
#pragma once

namespace Zarn::PoolSystem {

class IPoolObject;
class Pool;

class IPoolObjectFactory {
 public:
  virtual ~IPoolObjectFactory() = default;
  // The new object's pool component, or nullptr when its template has none.
  virtual IPoolObject* CrateNewObject(Pool& pool) = 0;
};

}  // namespace Zarn::PoolSystem
