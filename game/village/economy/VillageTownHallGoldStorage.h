// The town hall's gold part: Gold, capacity from the town-hall level row.
#pragma once

#include "game/village/economy/VillageStorageBase.h"

namespace InVillage::Buildings {

class VillageTownHallGoldStorage : public VillageStorageBase {
 protected:
  void OnInitialize() override;
};

}  // namespace InVillage::Buildings
