/*
 * A failed instantiation and a template without a pool component both come back as nullptr, which
 * AddNewObject turns into an exception.
 */
#include "game/core/pools/PoolObjectFactory.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Prefabs.h"
#include "game/core/pools/IPoolObject.h"
#include "game/core/pools/Pool.h"

namespace Zarn::PoolSystem {

IPoolObject* PoolObjectFactory::CrateNewObject(Pool& pool) {
  engine::GameObject* instance = engine::Instantiate(pool.Template.name, nullptr);
  return instance ? instance->GetComponent<IPoolObject>() : nullptr;
}

}  // namespace Zarn::PoolSystem
