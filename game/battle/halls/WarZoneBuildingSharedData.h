// What a battle town hall's parts share: the hall, its kind, level and full
// hit points, and the two services its fall reports to.
#pragma once

namespace Global::Data {
class BuildingTypeData;
}

namespace WarZone {

class UIWarZoneCurrencyManager;
class WarZoneBuilding;
class WarZoneFinishController;

struct WarZoneBuildingSharedData {
  WarZoneBuilding* building = nullptr;
  const Global::Data::BuildingTypeData* typeData = nullptr;
  int level = 0;
  // The full hit points.
  int health = 0;
  WarZoneFinishController* warZoneFinishController = nullptr;
  UIWarZoneCurrencyManager* CurrencyManager = nullptr;
};

}  // namespace WarZone
