// A pool asset: the id a pool is registered under, the template its objects
// are made from, and how it grows or waits when it runs dry.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/Assets.h"
#include "engine/platform/Prefabs.h"
#include "game/core/pools/OnPoolBusyAction.h"

namespace Zarn::PoolSystem {

class Pool final : public engine::ScriptableObject {
 public:
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::string PoolID;
  engine::PrefabRef Template;
  int32_t InitialPoolSize = 0;
  int32_t ExtendSize = 0;
  // 0 or less: no bound.
  int32_t MaxSize = 0;
  OnPoolBusyAction onPoolBusy = OnPoolBusyAction::None;
  // Authored; nothing reads it.
  bool destroyOnSceneChange = false;
};

}  // namespace Zarn::PoolSystem
