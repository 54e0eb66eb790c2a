// The town hall's elixir part: Elixir, capacity from the town-hall level row.
#pragma once

#include "game/village/economy/VillageStorageBase.h"

namespace InVillage::Buildings {

class VillageTownHallElixirStorage : public VillageStorageBase {
 protected:
  void OnInitialize() override;
};

}  // namespace InVillage::Buildings
