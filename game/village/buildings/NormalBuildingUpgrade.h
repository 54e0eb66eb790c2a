// The upgrade part of an ordinary building.
#pragma once

#include "game/village/buildings/BaseBuildingUpgrade.h"

namespace InVillage::Buildings {

class NormalBuildingUpgrade : public BaseBuildingUpgrade {
 public:
  // Ignored while an upgrade runs; the conditions show their own refusals.
  void OnUpgradeStart() override;
};

}  // namespace InVillage::Buildings
