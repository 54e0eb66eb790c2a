// A pooled object as the pool service keeps it: the interface pointer plus a
// watch on the engine object behind it. Pooled objects die with their scene,
// not with their pool, so the service reaches them only through get(), which
// is nullptr once the object has been freed.
#pragma once

#include <memory>

#include "game/core/pools/IPoolObject.h"

namespace Zarn::PoolSystem {

class PoolObjectRef {
 public:
  PoolObjectRef() = default;
  // `object` must be alive here.
  explicit PoolObjectRef(IPoolObject* object);

  IPoolObject* get() const;
  // Same live object (a freed one matches nothing).
  bool Is(const IPoolObject* object) const { return object && get() == object; }

 private:
  IPoolObject* object_ = nullptr;
  std::weak_ptr<const void> life_;
  // Objects that are no engine object (plain test doubles) cannot be watched.
  bool watched_ = false;
};

}  // namespace Zarn::PoolSystem
