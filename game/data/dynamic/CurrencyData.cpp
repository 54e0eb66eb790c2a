/*
 * Keeps two balances with their capacities and turns them to and from a JSON record that also
 * carries the ids of paid transactions. Adding, spending and the free-room figure go through one
 * 64-bit helper that clamps, so none of them wraps. Adding and spending do not look at the
 * capacities, so a balance may stand above its capacity. No event is raised here; that is left to
 * the caller.
 */
#include "game/data/dynamic/CurrencyData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/platform/Json.h"

namespace Global::Data {

namespace {
// b is 64-bit so that a caller can pass a negated int32: the negation of -2147483648 does not fit
// in 32 bits. Adding 1 to 2147483647 gives 2147483647.
int32_t SaturatingAdd(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

// Cuts the answer, not the stored balance: 700 gold with a capacity of 500 gives 500 and the 700
// stays.
int CurrencyData::GetSafeGold() const { return std::min(gold, goldCapacity); }
int CurrencyData::GetSafeElixir() const { return std::min(elixir, elixirCapacity); }

bool CurrencyData::IsStoragesFull(CurrencyType type) const {
  switch (type) {
    case CurrencyType::Gold:
      return gold >= goldCapacity;
    case CurrencyType::Elixir:
      return elixir >= elixirCapacity;
  }
  return false;
}

int CurrencyData::GetEmptyCapacity(CurrencyType type) const {
  switch (type) {
    case CurrencyType::Gold:
      return SaturatingAdd(goldCapacity, -static_cast<int64_t>(gold));
    case CurrencyType::Elixir:
      return SaturatingAdd(elixirCapacity, -static_cast<int64_t>(elixir));
  }
  return 0;
}

int CurrencyData::GetCurrencyAmount(CurrencyType type) const {
  switch (type) {
    case CurrencyType::Gold:
      return gold;
    case CurrencyType::Elixir:
      return elixir;
  }
  return 0;
}

int CurrencyData::GetTotalCapacity(CurrencyType type) const {
  switch (type) {
    case CurrencyType::Gold:
      return goldCapacity;
    case CurrencyType::Elixir:
      return elixirCapacity;
  }
  return 0;
}

void CurrencyData::AddCurrency(CurrencyType type, int amount) {
  // Saturates instead of wrapping round to a negative balance.
  switch (type) {
    case CurrencyType::Gold:
      gold = SaturatingAdd(gold, amount);
      break;
    case CurrencyType::Elixir:
      elixir = SaturatingAdd(elixir, amount);
      break;
  }
}

void CurrencyData::FillCurrencies() {
  gold = goldCapacity;
  elixir = elixirCapacity;
}

bool CurrencyData::TryPurchase(CurrencyType type, int amount) {
  int32_t* balance = type == CurrencyType::Gold ? &gold : type == CurrencyType::Elixir ? &elixir : nullptr;
  // A balance of 100 pays 100 and ends at 0, while 101 is refused before anything changes.
  if (!balance || *balance < amount) return false;
  *balance = SaturatingAdd(*balance, -static_cast<int64_t>(amount));
  return true;
}

engine::Json CurrencyData::ToJson() const {
  engine::Json json = engine::Json::object();
  json["gold"] = gold;
  json["elixir"] = elixir;
  json["goldCapacity"] = goldCapacity;
  json["elixirCapacity"] = elixirCapacity;
  transactions.Write(json);
  return json;
}

void CurrencyData::FromJson(const engine::Json& json) {
  // A balance is never below 0: spending stops there.
  engine::json::ReadInRange(json, "gold", gold, 0, std::numeric_limits<int32_t>::max());
  engine::json::ReadInRange(json, "elixir", elixir, 0, std::numeric_limits<int32_t>::max());
  // After a load, the provider overwrites both capacities with values computed from the map.
  engine::json::Read(json, "goldCapacity", goldCapacity);
  engine::json::Read(json, "elixirCapacity", elixirCapacity);
  transactions.Read(json);
}

}  // namespace Global::Data
