/*
 * Takes the hall level from the map's own building data, checking for a missing map before
 * touching it.
 */
#include "game/battle/raid/LootTownHallLevelProvider.h"

#include "game/data/dynamic/BuildingDynamicDataProvider.h"

namespace WarZone {

int LootTownHallLevelProvider::GetLevel(const Global::Data::BuildingDynamicDataProvider* mapData) {
  return mapData ? mapData->BuildingMapData().GetHallLevel() : 0;
}

}  // namespace WarZone
