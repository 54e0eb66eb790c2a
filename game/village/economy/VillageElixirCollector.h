// The elixir collector's producing part: Elixir, with the ElixirCollect effect.
#pragma once

#include "game/village/economy/VillageCollectorBase.h"

namespace InVillage::Buildings {

class VillageElixirCollector : public VillageCollectorBase {
 public:
  void OnCollected() override;

 protected:
  void OnInitializeValues() override;
};

}  // namespace InVillage::Buildings
