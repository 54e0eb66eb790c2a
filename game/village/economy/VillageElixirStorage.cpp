/*
 * Loads the elixir storage's state; capacity goes in before the stored amount, since
 * SetStoredAmount raises the event whose listeners may read both.
 */
#include "game/village/economy/VillageElixirStorage.h"

#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InVillage::Buildings {

void VillageElixirStorage::OnInitialize() {
  SetCurrencyType(Global::Data::CurrencyType::Elixir);
  SetCapacity(ResourcesCapacity());
  if (!SharedData() || !SharedData()->DynamicData) return;
  auto& content = ResourcesContent();
  SetStoredAmount(content.storedAmount);
}

}  // namespace InVillage::Buildings
