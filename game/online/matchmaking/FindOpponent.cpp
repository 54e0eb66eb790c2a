#include "game/online/matchmaking/FindOpponent.h"

namespace PlayFabSystems {

void FindOpponent::Construct(LeaderboardManager* leaderboardManager, Cloud::CloudFunctionManager* cloudFunctionManager,
                             Login::PlayFabLoginManager* playFabLoginManager) {
  _leaderboardManager = leaderboardManager;
  _cloudFunctionManager = cloudFunctionManager;
  _playFabLoginManager = playFabLoginManager;
}

engine::Task<std::string> FindOpponent::GetOpponentName() { co_return std::string(); }

}  // namespace PlayFabSystems
