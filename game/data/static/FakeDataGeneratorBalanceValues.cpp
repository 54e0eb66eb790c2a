/*
 * Turns a town-hall level into a random capacity or a random current amount of gold or elixir. The
 * four getters only choose the table and the word for the error text; Capacity and Currency find
 * the row and draw. Both draws use the same table, and the amount takes a capacity as argument, so
 * a caller needs the capacity first.
 */
#include "game/data/static/FakeDataGeneratorBalanceValues.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/platform/Json.h"

namespace Global::Data {

namespace {
// Exact match, first row wins; nullptr tells the callers to use the last row instead.
const FakeDataBalanceLevelValue* RowAt(const std::vector<FakeDataBalanceLevelValue>& rows, int level) {
  for (const FakeDataBalanceLevelValue& row : rows)
    if (row.level == level) return &row;
  return nullptr;
}

// Last by position, not by level, so the highest level should stand at the end of the table.
const FakeDataBalanceLevelValue& LastRow(const std::vector<FakeDataBalanceLevelValue>& rows, const char* which) {
  if (rows.empty()) throw engine::LookupError(std::string("The opponent ") + which + " table has no rows");
  return rows.back();
}

// With rows for levels 1 to 10, level 12 draws from the row of level 10, and so does a level
// missing in the middle. A row of {1000, 2000} gives 1000 to 1999.
int Capacity(const std::vector<FakeDataBalanceLevelValue>& rows, int townHallLevel, const char* which) {
  const FakeDataBalanceLevelValue* row = RowAt(rows, townHallLevel);
  if (!row) row = &LastRow(rows, which);
  return engine::Random::Range(row->fakeDataBalance.minValue, row->fakeDataBalance.maxValue);
}

int Currency(const std::vector<FakeDataBalanceLevelValue>& rows, int townHallLevel, int capacity, const char* which) {
  if (const FakeDataBalanceLevelValue* row = RowAt(rows, townHallLevel))
    return engine::Random::Range(row->fakeDataBalance.minValue, row->fakeDataBalance.maxValue);
  // Here the capacity replaces the row's maxValue: with a last row of {1000, 5000} and a capacity
  // of 3000 the draw is 1000 to 2999. A capacity drawn by Capacity for the same level comes from
  // this same row, so it is not below minValue as long as the row's own range is in order.
  return engine::Random::Range(LastRow(rows, which).fakeDataBalance.minValue, capacity);
}
}  // namespace

void FakeDataBalance::FromJson(const engine::Json& json) {
  engine::json::Read(json, "minValue", minValue);
  engine::json::Read(json, "maxValue", maxValue);
}

void FakeDataBalanceLevelValue::FromJson(const engine::Json& json) {
  engine::json::Read(json, "level", level);
  engine::json::Read(json, "fakeDataBalance", fakeDataBalance);
}

void SoldierBalance::FromJson(const engine::Json& json) {
  engine::json::Read(json, "soldierDeadMultiple", soldierDeadMultiple);
}

int FakeDataGeneratorBalanceValues::GetGoldCapacity(int townHallLevel) const {
  return Capacity(goldCapacityLevelData, townHallLevel, "gold");
}

int FakeDataGeneratorBalanceValues::GetElixirCapacity(int townHallLevel) const {
  return Capacity(elixirCapacityLevelData, townHallLevel, "elixir");
}

int FakeDataGeneratorBalanceValues::GetCurrentGoldCurrency(int townHallLevel, int capacity) const {
  return Currency(goldCapacityLevelData, townHallLevel, capacity, "gold");
}

int FakeDataGeneratorBalanceValues::GetCurrentElixirCurrency(int townHallLevel, int capacity) const {
  return Currency(elixirCapacityLevelData, townHallLevel, capacity, "elixir");
}

void FakeDataGeneratorBalanceValues::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "goldCapacityLevelData", goldCapacityLevelData);
  engine::json::Read(json, "elixirCapacityLevelData", elixirCapacityLevelData);
  engine::json::Read(json, "soldierBalanceData", soldierBalanceData);
}

}  // namespace Global::Data
