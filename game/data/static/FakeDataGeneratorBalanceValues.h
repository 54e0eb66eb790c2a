// The ranges from which the generated opponent's gold and elixir are drawn,
// one row per town-hall level.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"

namespace Global::Data {

struct FakeDataBalance {
  int32_t minValue = 0;
  int32_t maxValue = 0;

  void FromJson(const engine::Json& json);
};

struct FakeDataBalanceLevelValue {
  // A town-hall level.
  int32_t level = 0;
  FakeDataBalance fakeDataBalance;

  void FromJson(const engine::Json& json);
};

struct SoldierBalance {
  // Authored, not read.
  int32_t soldierDeadMultiple = 0;

  void FromJson(const engine::Json& json);
};

class FakeDataGeneratorBalanceValues final : public engine::ScriptableObject {
 public:
  // A draw from [minValue, maxValue) of the level's row, or of the last row
  // when no row has that level. Throws engine::LookupError for an empty table.
  int GetGoldCapacity(int townHallLevel) const;
  int GetElixirCapacity(int townHallLevel) const;
  // A draw from the level's row; when no row has that level, from the last
  // row's minValue up to (not including) `capacity`.
  int GetCurrentGoldCurrency(int townHallLevel, int capacity) const;
  int GetCurrentElixirCurrency(int townHallLevel, int capacity) const;

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<FakeDataBalanceLevelValue> goldCapacityLevelData;
  std::vector<FakeDataBalanceLevelValue> elixirCapacityLevelData;
  SoldierBalance soldierBalanceData;
};

}  // namespace Global::Data
