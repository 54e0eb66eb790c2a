// The elixir storage's tank sprites: per storage level, its fill sprites from
// emptiest to fullest; the fill share picks one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"

namespace Global::Data {

struct ElixirStorageTankVisual {
  std::string storageSprite;

  // percent >= currentCapacity / totalCapacity x 100.
  bool IsMatchingSprite(float totalCapacity, float currentCapacity, float percent) const;
  void FromJson(const engine::Json& json);
};

struct ElixirStorageTankProperties {
  // Authored, not read.
  int32_t level = 0;
  std::vector<ElixirStorageTankVisual> elixirStorageTankVisualData;

  // With n sprites each covers 100 / n percent: the first whose upper end
  // reaches the fill. Empty when none does (over 100 %, a capacity of 0).
  std::string GetCurrentSprite(float totalCapacity, float currentCapacity) const;
  void FromJson(const engine::Json& json);
};

class ElixirStorageTankVisualData final : public engine::ScriptableObject {
 public:
  // The fill sprite of row level - 1, the last row beyond the table. Levels
  // start at 1: below that, or with no rows, throws engine::LookupError.
  std::string GetSprite(int level, int totalCapacity, float currentCapacity) const;

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<ElixirStorageTankProperties> levelData;
};

}  // namespace Global::Data
