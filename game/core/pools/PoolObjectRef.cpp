#include "game/core/pools/PoolObjectRef.h"

#include "engine/core/Object.h"

namespace Zarn::PoolSystem {

PoolObjectRef::PoolObjectRef(IPoolObject* object) : object_(object) {
  // IPoolObject doesn't derive from engine::Object, so the concrete class is asked at run time;
  // without that base, get() returns the pointer unchecked.
  if (auto* engineObject = dynamic_cast<engine::Object*>(object)) {
    life_ = engineObject->LifeToken();
    watched_ = true;
  }
}

IPoolObject* PoolObjectRef::get() const {
  if (!object_) return nullptr;
  if (watched_ && life_.expired()) return nullptr;
  return object_;
}

}  // namespace Zarn::PoolSystem
