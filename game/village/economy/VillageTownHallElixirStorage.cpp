/*
 * Sets the currency and capacity first, then restores the stored elixir from the building's
 * dynamic data; without that data the amount is left untouched.
 */
#include "game/village/economy/VillageTownHallElixirStorage.h"

#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InVillage::Buildings {

void VillageTownHallElixirStorage::OnInitialize() {
  SetCurrencyType(Global::Data::CurrencyType::Elixir);
  SetCapacity(HallCapacity());
  if (!SharedData() || !SharedData()->DynamicData) return;
  auto& content = ResourcesContent();
  // The gold part reads storedAmount, so a combined hall keeps elixir in the secondary field.
  SetStoredAmount(IsTownHallAndElixirStorage() ? content.storedAmountSecondary : content.storedAmount);
}

}  // namespace InVillage::Buildings
