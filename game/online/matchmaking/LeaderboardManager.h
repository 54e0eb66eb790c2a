// The project-wide entry to the backend's leaderboard reads and statistic
// updates. Start-up relies on its presence alone; the reads come with the
// matchmaking.
#pragma once

#include "engine/core/Component.h"

namespace PlayFabSystems {

class LeaderboardManager final : public engine::MonoBehaviour {};

}  // namespace PlayFabSystems
