// The battle scene's defence turning; adds nothing to its base.
#pragma once

#include "game/village/buildings/BaseBuildingAnimationHandler.h"

namespace InVillage::Buildings {

class WarZoneDefenceBuildingAnimatorHandler final : public BaseBuildingAnimationHandler {};

}  // namespace InVillage::Buildings
