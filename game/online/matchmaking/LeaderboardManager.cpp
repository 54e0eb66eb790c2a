/*
 * Makes the backend's callback-style leaderboard read awaitable and sends statistic updates
 * without waiting for them. A read creates a shared query, whose Run sends the request and waits;
 * Succeed or Error stores the outcome and then wakes it. The manager keeps only the latest query,
 * and an older one still waiting lives on through the reference Run holds.
 */
#include "game/online/matchmaking/LeaderboardManager.h"

#include <stdexcept>

#include "engine/backend/LocalBackendClient.h"
#include "game/online/cloud/UpdatePlayerStatistics.h"

namespace PlayFabSystems {

namespace {

// Holds the call until its reply, so a newer call replacing it on the manager
// does not cut it off.
engine::Task<> RunToEnd(std::shared_ptr<Cloud::UpdatePlayerStatistics> call) { co_await call->Run(); }

}  // namespace

engine::Task<std::vector<Cloud::LeaderboardDataStruct>> GetLeaderboardAround::Run(
    std::shared_ptr<GetLeaderboardAround> self) {
  // Source, rows and error are renewed before sending, so a repeated Run cannot return what an
  // earlier one left.
  self->_leaderboardRecieved = engine::TaskCompletionSource<bool>();
  self->_result.reset();
  self->error_.reset();
  auto received = self->_leaderboardRecieved.GetTask();
  engine::backend::GetLeaderboardAroundPlayerRequest request;
  request.StatisticName = self->statisticName;
  request.MaxResultsCount = self->maxResultCount;
  // The callbacks hold the query weakly, so they do not keep it alive, and a reply that comes
  // after it is gone is dropped.
  std::weak_ptr<GetLeaderboardAround> weak = self;
  engine::backend::LocalBackendClient::Current().GetLeaderboardAroundPlayer(
      request,
      [weak](const engine::backend::GetLeaderboardAroundPlayerResult& result) {
        if (auto query = weak.lock()) query->Succeed(result);
      },
      [weak](const engine::backend::PlayFabError& error) {
        if (auto query = weak.lock()) query->Error(error);
      });
  const bool ok = co_await std::move(received);
  // An empty leaderboard is not a failure: Succeed then stores an empty list, which is returned as
  // it is.
  if (!ok || !self->_result) {
    throw std::runtime_error("The leaderboard could not be read: " +
                             (self->error_ ? self->error_->GenerateErrorReport() : std::string("no rows")));
  }
  co_return *self->_result;
}

void GetLeaderboardAround::Succeed(const engine::backend::GetLeaderboardAroundPlayerResult& result) {
  std::vector<Cloud::LeaderboardDataStruct> rows;
  for (const engine::backend::PlayerLeaderboardEntry& entry : result.Leaderboard) {
    // Nameless entries are skipped, but the others keep the backend's position: if the entry at 5
    // among 4, 5 and 6 has no name, the rows carry 4 and 6.
    if (entry.DisplayName.empty()) continue;
    rows.push_back(Cloud::LeaderboardDataStruct{entry.StatValue, entry.Position, entry.DisplayName});
  }
  // Stored before the source is completed, because completing it lets Run go on and read the rows.
  _result = std::move(rows);
  (void)_leaderboardRecieved.TrySetResult(true);
}

void GetLeaderboardAround::Error(const engine::backend::PlayFabError& error) {
  error_ = error;
  (void)_leaderboardRecieved.TrySetResult(false);
}

engine::Task<std::vector<Cloud::LeaderboardDataStruct>> LeaderboardManager::GetLeaderboardAround(
    std::string tableName, int32_t maxResultCount) {
  auto query = std::make_shared<PlayFabSystems::GetLeaderboardAround>(std::move(tableName), maxResultCount);
  leaderboardHandler = query;
  // Nothing of the manager is touched after the await.
  co_return co_await PlayFabSystems::GetLeaderboardAround::Run(std::move(query));
}

void LeaderboardManager::UpdatePlayerStatistics(
    const std::vector<std::pair<Cloud::PlayerStatistics, int32_t>>& tupleArray) {
  updatePlayerStatistics = std::make_shared<Cloud::UpdatePlayerStatistics>(tupleArray);
  RunToEnd(updatePlayerStatistics).Forget();
}

}  // namespace PlayFabSystems
