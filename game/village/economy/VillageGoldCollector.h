// The gold mine's producing part: Gold, with the GoldCollect effect.
#pragma once

#include "game/village/economy/VillageCollectorBase.h"

namespace InVillage::Buildings {

class VillageGoldCollector : public VillageCollectorBase {
 public:
  void OnCollected() override;

 protected:
  void OnInitializeValues() override;
};

}  // namespace InVillage::Buildings
