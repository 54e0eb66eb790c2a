// The form in which the soldier-information panel opens.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace InVillage {

ENGINE_ENUM(UISoldierInfoPanelType, int32_t, None, SoldierInfo, SoldierUpgrade)

}  // namespace InVillage
