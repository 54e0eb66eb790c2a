/*
 * Answers a building's raid percentage by mapping its category and type to one of several readers,
 * each of which looks up its own group of rows in the loot table. The readers stay in the base
 * class's members, so a repeated query goes straight to the lookup. The hall-gap percentage and
 * the victory rules are separate questions that take no building.
 */
#include "game/battle/raid/LootDataManager.h"

#include "game/common/BuildingCategory.h"
#include "game/data/static/LootingMechanicDataScriptable.h"
#include "game/data/types/BuildingKinds.h"

namespace WarZone {

using Global::Data::BuildingCategory;
using Global::Data::BuildingResources;

template <class Reader>
ILootDataReader& LootDataManagerBase::ReaderFor(std::unique_ptr<ILootDataReader>& reader) {
  // A kept reader does not see later changes to the maps, the level provider or the asset pointer,
  // so these must be set before the first query. It also points into the asset's data, which must
  // outlive it.
  if (!reader) {
    const Global::Data::LootMechanicData* data = lootMechanicData ? &lootMechanicData->Data : nullptr;
    const int enemyLevel = lootTownHallLevelProvider ? lootTownHallLevelProvider->GetLevel(enemyMapData) : 0;
    const int playerLevel = lootTownHallLevelProvider ? lootTownHallLevelProvider->GetLevel(playerMapData) : 0;
    reader = std::make_unique<Reader>(data, enemyLevel, playerLevel);
  }
  return *reader;
}

int LootDataManager::GetPercentForBuildingTypes(int category, int type) {
  if (category == static_cast<int>(BuildingCategory::Resources)) {
    switch (type) {
      case static_cast<int>(BuildingResources::ElixirStorage):
      case static_cast<int>(BuildingResources::GoldStorage):
        return ReaderFor<LootDataStorageReader>(storageReader).GetPercent();
      case static_cast<int>(BuildingResources::ElixirCollector):
      case static_cast<int>(BuildingResources::GoldCollector):
        return ReaderFor<LootDataCollectorReader>(collectorReader).GetPercent();
      default:
        return 0;
    }
  }
  // The type is ignored here: both categories take the town-hall percentage.
  if (category == static_cast<int>(BuildingCategory::Hall) ||
      category == static_cast<int>(BuildingCategory::Onboarding))
    return ReaderFor<LootDataTownHallReader>(townHallReader).GetPercent();
  return 0;
}

int LootDataManager::CalculateDifferencePercentBetweenTownHalls() {
  return ReaderFor<LootDataDiffrenceReader>(differenceReader).GetPercent();
}

Global::Data::VictroyDefeat LootDataManager::GetVictroyDefeatData() {
  return lootMechanicData ? lootMechanicData->Data.VictroyDefeatData : Global::Data::VictroyDefeat{};
}

}  // namespace WarZone
