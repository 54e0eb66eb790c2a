/*
 * Loads the gold storage's state; without a record the currency and capacity are still set, but no
 * stored amount is read and no event raised.
 */
#include "game/village/economy/VillageGoldStorage.h"

#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InVillage::Buildings {

void VillageGoldStorage::OnInitialize() {
  SetCurrencyType(Global::Data::CurrencyType::Gold);
  SetCapacity(ResourcesCapacity());
  if (!SharedData() || !SharedData()->DynamicData) return;
  auto& content = ResourcesContent();
  SetStoredAmount(content.storedAmount);
}

}  // namespace InVillage::Buildings
