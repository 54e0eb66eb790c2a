// The gold storage part: Gold, capacity from the resource level row.
#pragma once

#include "game/village/economy/VillageStorageBase.h"

namespace InVillage::Buildings {

class VillageGoldStorage : public VillageStorageBase {
 protected:
  void OnInitialize() override;
};

}  // namespace InVillage::Buildings
