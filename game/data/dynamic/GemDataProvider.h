// The gem item of the local save: the count, spent and added by the village
// interface. Every change raises OnDataUpdated.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/data/dynamic/GemData.h"
#include "game/data/save/LocalDataProviderAsset.h"

namespace Global::Data {

class GemDataProvider final : public GameDataLocalSystem::LocalDataProviderAsset {
 public:
  std::string GetDataJson() const override;
  void LoadDataJson(const std::string& data) override;
  // 500 gems.
  void CreateCleanData() override;

  // Spends when the count covers it; otherwise changes and raises nothing.
  [[nodiscard]] bool TrySpendGem(int gem);
  void AddGem(int gem);
  int GetGem() const { return gemData.gem; }

  // "gemData" (optional).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

 private:
  GemData gemData;
};

}  // namespace Global::Data
