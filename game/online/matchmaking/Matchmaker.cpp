#include "game/online/matchmaking/Matchmaker.h"

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "game/core/logging/LogSystem.h"
#include "game/online/matchmaking/FindOpponent.h"

namespace PlayFabSystems {

void Matchmaker::Construct(FindOpponent* findOpponent, Global::Data::GameDataContainer* gameDataContainer) {
  _opponent = findOpponent;
  _gameDataContainer = gameDataContainer;
}

engine::Task<> Matchmaker::LoadOpponentData() {
  if (_loadingData) {
    Core::LogSystem::LogWarning("PlayFab", "Wait! Already generating a match...");
    co_return;
  }
  std::string opponentName = co_await _opponent->GetOpponentName();
  co_await LoadOpponentDataFromName(std::move(opponentName));
}

engine::Task<> Matchmaker::LoadOpponentDataFromName(std::string opponentName) {
  (void)opponentName;
  _loadingData = true;
  // Stands for the backend's reply, which comes in a later frame; there is no
  // backend yet, so nothing is loaded.
  co_await engine::Yield(engine::GetCancellationTokenOnDestroy(this));
  _loadingData = false;
}

}  // namespace PlayFabSystems
