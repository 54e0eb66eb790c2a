// The player's gold and elixir with their capacities. A currency type other
// than Gold or Elixir has no balance and no capacity.
#pragma once

#include <cstdint>

#include "engine/platform/JsonFwd.h"
#include "game/data/dynamic/PaidTransactions.h"
#include "game/common/CurrencyType.h"

namespace Global::Data {

struct CurrencyData {
  int32_t gold = 0;
  int32_t elixir = 0;
  int32_t goldCapacity = 0;
  int32_t elixirCapacity = 0;
  PaidTransactions transactions;

  int GetSafeGold() const;
  int GetSafeElixir() const;
  bool IsStoragesFull(CurrencyType type) const;
  // Capacity minus balance; negative when the balance is over the capacity.
  int GetEmptyCapacity(CurrencyType type) const;
  int GetCurrencyAmount(CurrencyType type) const;
  int GetTotalCapacity(CurrencyType type) const;
  // The record-level forms of the provider's operations (no event).
  void AddCurrency(CurrencyType type, int amount);
  void FillCurrencies();
  [[nodiscard]] bool TryPurchase(CurrencyType type, int amount);

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
