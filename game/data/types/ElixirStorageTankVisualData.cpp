/*
 * Picks a tank sprite in two steps: the storage level selects a row, then the fill share selects a
 * sprite within it. A bad level or an empty table throws, while a row that has no fitting sprite
 * gives an empty name.
 */
#include "game/data/types/ElixirStorageTankVisualData.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace Global::Data {

bool ElixirStorageTankVisual::IsMatchingSprite(float totalCapacity, float currentCapacity, float percent) const {
  // A capacity of 0 makes the share infinite (or undefined for 0 / 0).
  if (totalCapacity == 0.0f) return currentCapacity < 0.0f;
  // For 400 of 1000 the share is 40, so a percent of 40 or more matches.
  return percent >= currentCapacity / totalCapacity * 100.0f;
}

void ElixirStorageTankVisual::FromJson(const engine::Json& json) {
  engine::json::Read(json, "storageSprite", storageSprite);
}

std::string ElixirStorageTankProperties::GetCurrentSprite(float totalCapacity, float currentCapacity) const {
  // A capacity of 0 would divide by zero; it has no fill sprite.
  if (totalCapacity == 0.0f || elixirStorageTankVisualData.empty()) return {};
  float fill = currentCapacity / totalCapacity * 100.0f;
  // With 4 sprites the step is 25: a fill of 50 takes the second, since upper ends are inclusive,
  // and an empty tank takes the first.
  float step = 100.0f / static_cast<float>(elixirStorageTankVisualData.size());
  for (size_t i = 0; i < elixirStorageTankVisualData.size(); ++i)
    if (step * static_cast<float>(i + 1) >= fill) return elixirStorageTankVisualData[i].storageSprite;
  return {};
}

void ElixirStorageTankProperties::FromJson(const engine::Json& json) {
  engine::json::Read(json, "level", level);
  engine::json::Read(json, "elixirStorageTankVisualData", elixirStorageTankVisualData);
}

std::string ElixirStorageTankVisualData::GetSprite(int level, int totalCapacity, float currentCapacity) const {
  if (levelData.empty()) throw engine::LookupError("The elixir storage tank table has no rows");
  if (level < 1) throw engine::LookupError("No elixir storage tank row for level " + std::to_string(level));
  // The level check must come first, since a negative value cast to size_t would become huge and
  // select the last row. With 5 rows, level 9 gives row 4.
  size_t row = std::min(static_cast<size_t>(level - 1), levelData.size() - 1);
  return levelData[row].GetCurrentSprite(static_cast<float>(totalCapacity), currentCapacity);
}

void ElixirStorageTankVisualData::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "levelData", levelData);
}

}  // namespace Global::Data
