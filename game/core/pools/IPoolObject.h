// The component every pooled object carries: the pool service calls OnReset
// when the object is made and each time it comes back.
#pragma once

#include "game/core/pools/PoolParams.h"

namespace engine {
class GameObject;
}

namespace Zarn::PoolSystem {

class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  // For the moment the object is handed out; the pool service never calls it.
  virtual void OnSpawn(const PoolParams& param) = 0;
  // The object makes itself idle.
  virtual void OnReset(const PoolParams& param) = 0;
  // nullptr once the object is being destroyed.
  virtual engine::GameObject* GetSceneObject() = 0;
  // Asks the object to return itself to its pool.
  virtual void TryManuelResetObject() = 0;
};

}  // namespace Zarn::PoolSystem
