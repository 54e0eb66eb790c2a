// Which building a battle visual shows.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace WarZone {

ENGINE_ENUM(WarZoneBuildingVisualType, int32_t, UserTownHall, EnemyTownHall, Barracks, Academy)

}  // namespace WarZone
