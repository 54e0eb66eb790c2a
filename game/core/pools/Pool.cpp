/*
 * Fills a pool asset from its JSON, one key per field; the Template key sets just the name inside
 * the prefab reference, from which the object factory later instantiates.
 */
#include "game/core/pools/Pool.h"

#include "engine/platform/Json.h"

namespace Zarn::PoolSystem {

void Pool::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "PoolID", PoolID);
  engine::json::Read(json, "Template", Template.name);
  engine::json::Read(json, "InitialPoolSize", InitialPoolSize);
  engine::json::Read(json, "ExtendSize", ExtendSize);
  engine::json::Read(json, "MaxSize", MaxSize);
  engine::json::Read(json, "onPoolBusy", onPoolBusy);
  engine::json::Read(json, "destroyOnSceneChange", destroyOnSceneChange);
}

}  // namespace Zarn::PoolSystem
