// The gold and elixir won in the last battle, carried back to the village,
// which takes them in and sets both back to 0. One instance per process. It
// lives in memory only, so a quit before the village loads takes it in too.
#pragma once

#include <cstdint>

namespace Global::Data {

class CurrencyDataProvider;

// What one intake moved: taken went into the balances, dropped did not fit.
struct StolenCurrencyIntake {
  int32_t goldTaken = 0;
  int32_t goldDropped = 0;
  int32_t elixirTaken = 0;
  int32_t elixirDropped = 0;
};

class StolenCurrenciesHolder {
 public:
  // Adds each currency to the provider within its free storage room (which
  // raises the provider's change, so it is saved), drops what does not fit
  // and resets both to 0. A currency with nothing stolen touches nothing.
  StolenCurrencyIntake TakeInto(CurrencyDataProvider& provider);
  bool HoldsLoot() const { return StolenGold > 0 || StolenElixir > 0; }

  int32_t StolenGold = 0;
  int32_t StolenElixir = 0;
};

}  // namespace Global::Data
