// The village's defence idle turning; adds nothing to its base.
#pragma once

#include "game/village/buildings/BaseBuildingAnimationHandler.h"

namespace InVillage::Buildings {

class InVillageDefenceBuildingAnimationHandler final : public BaseBuildingAnimationHandler {};

}  // namespace InVillage::Buildings
