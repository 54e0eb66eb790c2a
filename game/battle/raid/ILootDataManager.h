// The raid percentages: per building group, for the two town-hall levels,
// and the rules that earn the stars.
#pragma once

#include "game/data/static/LootMechanicData.h"

namespace WarZone {

class ILootDataManager {
 public:
  virtual ~ILootDataManager() = default;
  // 0 for a group that no rule covers.
  virtual int GetPercentForBuildingTypes(int category, int type) = 0;
  virtual int CalculateDifferencePercentBetweenTownHalls() = 0;
  virtual Global::Data::VictroyDefeat GetVictroyDefeatData() = 0;
};

}  // namespace WarZone
