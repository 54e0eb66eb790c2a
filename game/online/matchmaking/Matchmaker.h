// Loads an opponent's combined account information, one load at a time: a
// request while a load runs is turned away with a warning. With no backend
// yet a load finds nothing (it takes one frame, as a backend reply would) and
// `opponentInfo` stays empty.
#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/backend/GetPlayerCombinedInfoResult.h"
#include "engine/core/Component.h"

namespace Global::Data {
class GameDataContainer;
}

namespace PlayFabSystems {

class FindOpponent;

class Matchmaker final : public engine::MonoBehaviour {
 public:
  // Injection method.
  void Construct(FindOpponent* findOpponent, Global::Data::GameDataContainer* gameDataContainer);

  // A random leaderboard neighbour's information; completes at once, with a
  // warning, while another load runs.
  engine::Task<> LoadOpponentData();
  engine::Task<> LoadOpponentDataFromName(std::string opponentName);

  bool IsLoading() const { return _loadingData; }

  std::optional<engine::backend::GetPlayerCombinedInfoResult> opponentInfo;

 private:
  FindOpponent* _opponent = nullptr;
  Global::Data::GameDataContainer* _gameDataContainer = nullptr;
  bool _loadingData = false;
};

}  // namespace PlayFabSystems
