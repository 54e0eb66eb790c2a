/*
 * Sets Gold and the hall's capacity, then restores the stored amount from the building's dynamic
 * data, and leaves the amount untouched when there is none.
 */
#include "game/village/economy/VillageTownHallGoldStorage.h"

#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InVillage::Buildings {

void VillageTownHallGoldStorage::OnInitialize() {
  SetCurrencyType(Global::Data::CurrencyType::Gold);
  SetCapacity(HallCapacity());
  if (!SharedData() || !SharedData()->DynamicData) return;
  auto& content = ResourcesContent();
  SetStoredAmount(content.storedAmount);
}

}  // namespace InVillage::Buildings
