// The scalar values the provider holds, one authored list per value type
// (data/Values/DataProviderLists.json).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/Assets.h"
#include "game/online/data/BaseDataScriptable.h"

namespace DataSystem {

class DataProviderLists final : public engine::ScriptableObject {
 public:
  // "integerDataList", "floatDataList" and "charDataList": value references.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<BaseDataScriptable<int32_t>*> integerDataList;
  std::vector<BaseDataScriptable<float>*> floatDataList;
  std::vector<BaseDataScriptable<char16_t>*> charDataList;
};

}  // namespace DataSystem
