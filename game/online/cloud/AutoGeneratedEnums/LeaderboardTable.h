// The backend's leaderboards by name.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace PlayFabSystems::Cloud {

ENGINE_ENUM(LeaderboardTable, int32_t, Rank, Trophy)

}  // namespace PlayFabSystems::Cloud
