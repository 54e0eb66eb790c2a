/*
 * Loads an opponent's combined information and holds it for the accessors. LoadOpponentData draws
 * a name from FindOpponent, and loads by name or by id meet in LoadWith, where _loadingData turns
 * away a second load. A result without Building data starts a search for another candidate, up to
 * a limit of failed checks. When Online() is false, a load just clears the opponent. The loads and
 * searches that wait on the finder check the destroy token before they touch members again.
 */
#include "game/online/matchmaking/Matchmaker.h"

#include <exception>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/backend/LocalBackendClient.h"
#include "engine/core/Console.h"
#include "game/core/logging/LogSystem.h"
#include "game/online/matchmaking/FindOpponent.h"

namespace PlayFabSystems {

namespace {

constexpr const char* kBusyWarning = "Wait! Already generating a match...";

}  // namespace

void Matchmaker::Construct(FindOpponent* findOpponent, Global::Data::GameDataContainer* gameDataContainer) {
  (void)gameDataContainer;
  // Kept as a plain pointer, so the finder has to outlive the loads that use it.
  _opponent = findOpponent;
}

bool Matchmaker::Online() const {
  return _opponent && _opponent->leaderboardManager() && engine::backend::LocalBackendClient::Current().IsLoggedIn();
}

engine::Task<> Matchmaker::LoadOffline() {
  _loadingData = true;
  // From here the accessors report no opponent, and gold and elixir read as 0.
  opponentInfo.reset();
  co_await engine::Yield(engine::GetCancellationTokenOnDestroy(this));
  _loadingData = false;
}

engine::Task<> Matchmaker::LoadOpponentData() {
  if (_loadingData) {
    Core::LogSystem::LogWarning("PlayFab", kBusyWarning);
    co_return;
  }
  if (!Online()) {
    co_await LoadOffline();
    co_return;
  }
  const engine::CancellationToken alive = engine::GetCancellationTokenOnDestroy(this);
  // _loadingData is not raised while the name is picked, because LoadWith, which takes over next,
  // refuses to run when it finds the flag up.
  std::string opponentName = co_await _opponent->GetOpponentName();
  if (alive.IsCancellationRequested()) co_return;
  co_await LoadOpponentDataFromName(std::move(opponentName));
}

engine::Task<> Matchmaker::LoadOpponentDataFromName(std::string opponentName) {
  return LoadWith(false, std::move(opponentName));
}

engine::Task<> Matchmaker::LoadOpponentDataFromID(std::string ID) { return LoadWith(true, std::move(ID)); }

engine::Task<> Matchmaker::LoadWith(bool byId, std::string key) {
  if (_loadingData) {
    Core::LogSystem::LogWarning("PlayFab", kBusyWarning);
    co_return;
  }
  if (!Online()) {
    co_await LoadOffline();
    co_return;
  }
  const engine::CancellationToken alive = engine::GetCancellationTokenOnDestroy(this);
  _loadingData = true;
  std::optional<engine::backend::GetPlayerCombinedInfoResult> info;
  try {
    // Not one conditional expression: a co_await inside one is not reliable
    // with every compiler.
    if (byId)
      info = co_await _opponent->GetOpponentCombinedInfoFromID(std::move(key));
    else
      info = co_await _opponent->GetOpponentCombinedInfoFromName(std::move(key));
  } catch (...) {
    // Without this reset a single failed lookup would leave the flag up, and later loads would end
    // at the busy warning.
    if (!alive.IsCancellationRequested()) _loadingData = false;
    throw;
  }
  if (alive.IsCancellationRequested()) co_return;
  opponentInfo = std::move(info);
  const bool loaded = AssignOpponentBuildData();
  // Has to come before SearchNext, whose LoadOpponentData would otherwise find the flag up and
  // give up at once.
  _loadingData = false;
  if (loaded) {
    failedChecks_ = 0;
    co_return;
  }
  // Counts the failed check first, then compares: with a limit of 3, two misses each start another
  // search, and the third logs the error and sets the count back to 0.
  if (++failedChecks_ >= kMaxFailedChecks) {
    failedChecks_ = 0;
    Core::LogSystem::LogError("PlayFab", "No opponent could be loaded.");
    co_return;
  }
  // The next candidate, unawaited.
  ++searches_;
  // Whoever awaits this load resumes without waiting for the replacement, so the load's end does
  // not mean that an opponent is there.
  SearchNext().Forget();
}

engine::Task<> Matchmaker::SearchNext() {
  const engine::CancellationToken alive = engine::GetCancellationTokenOnDestroy(this);
  // Nobody awaits this search, so its failure ends the run of checks here.
  std::string reason;
  bool failed = false;
  try {
    co_await LoadOpponentData();
  } catch (const std::exception& e) {
    failed = true;
    reason = e.what();
  }
  if (alive.IsCancellationRequested()) co_return;
  // If this search led to another, that one was counted before this line, so with the next still
  // waiting the count goes 1, 2, 1 and does not touch 0 between candidates.
  --searches_;
  if (!failed) co_return;
  failedChecks_ = 0;
  Core::LogSystem::LogError("PlayFab", "No opponent could be loaded.");
  Core::LogSystem::Log("PlayFab", reason);
}

// The tests run from the outside in, each relying on the one before, and the message names the
// first thing missing. Only the presence of the Building key counts, so an empty value passes too.
bool Matchmaker::AssignOpponentBuildData() {
  const char* missing = nullptr;
  if (!opponentInfo)
    missing = "no combined info";
  else if (!opponentInfo->InfoResultPayload)
    missing = "no payload";
  else if (!opponentInfo->InfoResultPayload->UserData.contains("Building"))
    missing = "no Building data";
  if (!missing) return true;
  const std::string message =
      "Error occured during loading opponent data " + OpponentName().value_or(std::string()) + ": " + missing;
  Core::LogSystem::LogError("PlayFab", message);
  engine::Debug::LogError(message);
  return false;
}

bool Matchmaker::HasOpponent() const {
  return opponentInfo && opponentInfo->InfoResultPayload &&
         opponentInfo->InfoResultPayload->UserData.contains("Building");
}

std::optional<std::string> Matchmaker::OpponentBuilding() const {
  // This check also guards the at() below, which would throw if the key were missing.
  if (!HasOpponent()) return std::nullopt;
  return opponentInfo->InfoResultPayload->UserData.at("Building").Value;
}

std::optional<std::string> Matchmaker::OpponentName() const {
  if (!opponentInfo || !opponentInfo->InfoResultPayload || !opponentInfo->InfoResultPayload->PlayerProfile)
    return std::nullopt;
  return opponentInfo->InfoResultPayload->PlayerProfile->DisplayName;
}

std::optional<std::map<std::string, int>> Matchmaker::UserVirtualCurrency() const {
  if (!opponentInfo || !opponentInfo->InfoResultPayload) return std::nullopt;
  return opponentInfo->InfoResultPayload->UserVirtualCurrency;
}

namespace {

// Reads a missing map and a missing code alike as 0: with only "Gold" at 500, EnemyGold gives 500
// and EnemyElixir 0.
int32_t Amount(const std::optional<std::map<std::string, int>>& currencies, const char* code) {
  if (!currencies) return 0;
  auto it = currencies->find(code);
  return it == currencies->end() ? 0 : it->second;
}

}  // namespace

int32_t Matchmaker::EnemyGold() const { return Amount(UserVirtualCurrency(), "Gold"); }
int32_t Matchmaker::EnemyElixir() const { return Amount(UserVirtualCurrency(), "Elixir"); }

}  // namespace PlayFabSystems
