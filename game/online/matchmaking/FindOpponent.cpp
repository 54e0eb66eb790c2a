/*
 * Draws opponents at random from a pool of leaderboard neighbours and looks up their data.
 * GetOpponentName takes the pool from GetLeaderboardDataStruct and removes the row it picks, so a
 * player is not drawn twice from one fetch; once the pool is empty, the next draw fetches a new
 * one. Construct has to supply the leaderboard before a fetch, which throws without it.
 */
#include "game/online/matchmaking/FindOpponent.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/Random.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/cloud/PlayerLookups.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/online/matchmaking/LeaderboardManager.h"

namespace PlayFabSystems {

namespace {

// Owns the call in its own frame, so the call lives until the reply. The pointer form of any_cast
// gives null instead of throwing when the result is empty or of another type, and the caller then
// gets nullopt.
template <class Call>
engine::Task<std::optional<engine::backend::GetPlayerCombinedInfoResult>> RunLookup(std::unique_ptr<Call> call) {
  std::any result = co_await call->Run();
  const auto* info = std::any_cast<std::optional<engine::backend::GetPlayerCombinedInfoResult>>(&result);
  co_return info ? *info : std::nullopt;
}

}  // namespace

void FindOpponent::Construct(LeaderboardManager* leaderboardManager, Cloud::CloudFunctionManager* cloudFunctionManager,
                             Login::PlayFabLoginManager* playFabLoginManager) {
  _leaderboardManager = leaderboardManager;
  _cloudFunctionManager = cloudFunctionManager;
  _playFabLoginManager = playFabLoginManager;
}

engine::Task<std::vector<Cloud::LeaderboardDataStruct>> FindOpponent::UpdateLeaderboardMembersFromCloud() {
  if (!_leaderboardManager) throw std::runtime_error("The opponent finder has no leaderboard");
  // When a link in this chain is missing the name stays unset, and the name test below then drops
  // no row.
  std::optional<std::string> ownName;
  if (_playFabLoginManager && _playFabLoginManager->result && _playFabLoginManager->result->InfoResultPayload &&
      _playFabLoginManager->result->InfoResultPayload->PlayerProfile)
    ownName = _playFabLoginManager->result->InfoResultPayload->PlayerProfile->DisplayName;
  std::vector<Cloud::LeaderboardDataStruct> rows =
      co_await _leaderboardManager->GetLeaderboardAround("Rank", kLeaderboardRows);
  std::vector<Cloud::LeaderboardDataStruct> candidates;
  for (Cloud::LeaderboardDataStruct& row : rows) {
    // Only positive scores qualify: of rows scoring 30, 0 and 12, the first and last stay.
    if (row.Score <= 0) continue;
    if (ownName && row.DisplayName == *ownName) continue;
    candidates.push_back(std::move(row));
  }
  co_return candidates;
}

// Hands out a pointer to the member itself, not a copy, so that GetOpponentName can remove rows
// from the pool. It is valid only while this finder lives.
engine::Task<std::vector<Cloud::LeaderboardDataStruct>*> FindOpponent::GetLeaderboardDataStruct() {
  if (nearbyLeaderboardMembers.empty()) nearbyLeaderboardMembers = co_await UpdateLeaderboardMembersFromCloud();
  co_return &nearbyLeaderboardMembers;
}

engine::Task<std::string> FindOpponent::GetOpponentName() {
  std::vector<Cloud::LeaderboardDataStruct>* candidates = co_await GetLeaderboardDataStruct();
  // An empty list is an error of its own, never a read out of range.
  if (candidates->empty()) throw std::runtime_error("No leaderboard neighbour qualifies as an opponent");
  // The indexing relies on Range leaving out its upper bound: with three candidates the index has
  // to be 0, 1 or 2.
  const int index = engine::Random::Range(0, static_cast<int>(candidates->size()));
  // Copied before the erase, which destroys the row in the list.
  Cloud::LeaderboardDataStruct picked = (*candidates)[static_cast<size_t>(index)];
  opponentInfo = picked;
  candidates->erase(std::find(candidates->begin(), candidates->end(), picked));
  co_return picked.DisplayName;
}

engine::Task<std::optional<std::map<Cloud::UserData, std::string>>> FindOpponent::GetOpponentData(
    std::optional<std::string> opponentName, std::optional<std::vector<Cloud::UserData>> requestedData) {
  opponentData = requestedData ? *requestedData : std::vector<Cloud::UserData>{Cloud::UserData::Building};
  // A local copy for the request, since another call may overwrite opponentData while this one
  // waits for a name.
  std::vector<Cloud::UserData> keys = opponentData;
  std::string name;
  if (opponentName)
    name = *opponentName;
  else
    name = co_await GetOpponentName();
  if (!_cloudFunctionManager) co_return std::nullopt;
  co_return co_await _cloudFunctionManager->GetCloudUserData(std::move(name), std::move(keys));
}

engine::Task<std::optional<engine::backend::GetPlayerCombinedInfoResult>> FindOpponent::GetOpponentCombinedInfoFromName(
    std::string username) {
  return RunLookup(std::make_unique<Cloud::GetUserCombinedInfoFromName>(std::move(username)));
}

engine::Task<std::optional<engine::backend::GetPlayerCombinedInfoResult>> FindOpponent::GetOpponentCombinedInfoFromID(
    std::string ID) {
  return RunLookup(std::make_unique<Cloud::GetUserCombinedInfoFromID>(std::move(ID)));
}

}  // namespace PlayFabSystems
