// The backend's server-side functions; a member's name is the function's
// name on the wire, so members are never renamed and only added at the end.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace PlayFabSystems::Cloud {

ENGINE_ENUM(CloudFunctions, int32_t, OrvandelTestFunction, RequestPlayFabData, UpdatePlayFabData,
            UpdatePlayerStatistics, HandleEndGame, RequestUserCombinedInfo, AttackPlayer)

}  // namespace PlayFabSystems::Cloud
