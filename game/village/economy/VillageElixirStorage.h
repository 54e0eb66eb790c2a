// The elixir storage part: Elixir, capacity from the resource level row.
#pragma once

#include "game/village/economy/VillageStorageBase.h"

namespace InVillage::Buildings {

class VillageElixirStorage : public VillageStorageBase {
 protected:
  void OnInitialize() override;
};

}  // namespace InVillage::Buildings
