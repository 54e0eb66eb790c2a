// The data asset that holds the raid rules (LootMechanicData).
#pragma once

#include "engine/platform/Assets.h"
#include "game/data/static/LootMechanicData.h"

namespace Global::Data {

class LootingMechanicDataScriptable final : public engine::ScriptableObject {
 public:
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  LootMechanicData Data;
};

}  // namespace Global::Data
