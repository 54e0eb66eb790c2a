// The form in which the building-information panel opens.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace InVillage {

ENGINE_ENUM(UIBuildingPanelType, int32_t, None, Info, Upgrade, Process)

}  // namespace InVillage
