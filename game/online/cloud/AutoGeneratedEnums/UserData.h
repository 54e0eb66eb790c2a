// The keys of the player's backend data, sent by their member names.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace PlayFabSystems::Cloud {

ENGINE_ENUM(UserData, int32_t, Building, StaticMilitary, MatchHistory, ArmyCampSoldiers, UnlockedSoldierInfo,
            GeneralData, UnderAttack)

}  // namespace PlayFabSystems::Cloud
