/*
 * Moves battle loot into the player's balances, one currency at a time through TakeIn, then zeroes
 * both amounts so a second call adds nothing.
 */
#include "game/data/container/StolenCurrenciesHolder.h"

#include <algorithm>

#include "game/data/dynamic/CurrencyDataProvider.h"

namespace Global::Data {

namespace {

// Returns the amount taken; `dropped` gets what found no room.
int32_t TakeIn(CurrencyDataProvider& provider, CurrencyType type, int32_t amount, int32_t& dropped) {
  dropped = 0;
  if (amount <= 0) return 0;
  // A negative free capacity counts as no room.
  const int32_t room = std::max(0, provider.CurrencyData().GetEmptyCapacity(type));
  const int32_t taken = std::min(amount, room);
  // With 500 stolen and room for 300, 300 is taken and 200 dropped.
  dropped = amount - taken;
  if (taken > 0) provider.AddCurrency(type, taken);
  return taken;
}

}  // namespace

StolenCurrencyIntake StolenCurrenciesHolder::TakeInto(CurrencyDataProvider& provider) {
  StolenCurrencyIntake intake;
  intake.goldTaken = TakeIn(provider, CurrencyType::Gold, StolenGold, intake.goldDropped);
  intake.elixirTaken = TakeIn(provider, CurrencyType::Elixir, StolenElixir, intake.elixirDropped);
  StolenGold = 0;
  StolenElixir = 0;
  return intake;
}

}  // namespace Global::Data
