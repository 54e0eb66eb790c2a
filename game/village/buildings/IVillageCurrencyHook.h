// What the building spawner asks of the village currency manager once the
// saved village stands: the currency refresh, then, as the very last step of
// the rebuild, the intake of the last battle's loot. The currency manager
// implements it; the scene binds it under this interface.
#pragma once

namespace InVillage::Buildings {

class IVillageCurrencyHook {
 public:
  virtual ~IVillageCurrencyHook() = default;
  // Raises the manager's OnUpdateCurrencies.
  virtual void RaiseUpdateCurrencies() = 0;
  // Takes in the stolen gold and elixir within the free storage room.
  virtual void UpdateStolenCurrencies() = 0;
};

}  // namespace InVillage::Buildings
