// The player's backend statistics, sent by their member names.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace PlayFabSystems::Cloud {

ENGINE_ENUM(PlayerStatistics, int32_t, Rank)

}  // namespace PlayFabSystems::Cloud
