// Picks an opponent among the player's leaderboard neighbours. It keeps the
// leaderboard, cloud-function and login services it is given; with no backend
// yet there are no neighbours, so the name it picks is empty.
#pragma once

#include <string>

#include "engine/async/Task.h"

namespace PlayFabSystems {
namespace Cloud {
class CloudFunctionManager;
}
namespace Login {
class PlayFabLoginManager;
}
class LeaderboardManager;

class FindOpponent {
 public:
  // Injection method.
  void Construct(LeaderboardManager* leaderboardManager, Cloud::CloudFunctionManager* cloudFunctionManager,
                 Login::PlayFabLoginManager* playFabLoginManager);

  // The display name of a picked opponent (empty while there is no backend).
  engine::Task<std::string> GetOpponentName();

  LeaderboardManager* leaderboardManager() const { return _leaderboardManager; }
  Cloud::CloudFunctionManager* cloudFunctionManager() const { return _cloudFunctionManager; }
  Login::PlayFabLoginManager* playFabLoginManager() const { return _playFabLoginManager; }

 private:
  LeaderboardManager* _leaderboardManager = nullptr;
  Cloud::CloudFunctionManager* _cloudFunctionManager = nullptr;
  Login::PlayFabLoginManager* _playFabLoginManager = nullptr;
};

}  // namespace PlayFabSystems
