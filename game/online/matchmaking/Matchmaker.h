// Loads an opponent's combined account information, one load at a time: a
// request while a load runs is turned away with a warning. An opponent
// without a "Building" record is passed over for the next candidate; 20
// such checks failing in a row end the search.
//
// Without a backend login there is nobody to find: a load then takes one
// frame, as a reply would, and leaves `opponentInfo` empty, and the battle
// plays its generated opponent. A failed search (the leaderboard unreadable,
// no candidate) reaches the caller, whose battle does the same.
#pragma once

#include <cstdint>
#include <map>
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
  static constexpr int kMaxFailedChecks = 20;

  // Injection method; the container is not kept.
  void Construct(FindOpponent* findOpponent, Global::Data::GameDataContainer* gameDataContainer);

  engine::Task<> LoadOpponentData();
  engine::Task<> LoadOpponentDataFromName(std::string opponentName);
  engine::Task<> LoadOpponentDataFromID(std::string ID);
  // Only lowers the busy flag.
  void LoadOnboardingMap() { _loadingData = false; }

  bool IsLoading() const { return _loadingData; }
  // A search for the next candidate after a failed check is still running
  // (nobody awaits it).
  bool IsSearching() const { return searches_ > 0; }
  // The last fetch gave an opponent with a "Building" record.
  bool HasOpponent() const;
  // That record's text, when there is one.
  std::optional<std::string> OpponentBuilding() const;

  // Null when any part is missing.
  std::optional<std::string> OpponentName() const;
  std::optional<std::map<std::string, int>> UserVirtualCurrency() const;
  int32_t EnemyGold() const;
  int32_t EnemyElixir() const;

  std::optional<engine::backend::GetPlayerCombinedInfoResult> opponentInfo;

 private:
  // Without a login (or a finder) no request can pass.
  bool Online() const;
  engine::Task<> LoadOffline();
  // The search after a failed check.
  engine::Task<> SearchNext();
  // By account id or by display name.
  engine::Task<> LoadWith(bool byId, std::string key);
  // True when the loaded opponent has a "Building" record; logs what is
  // missing otherwise.
  bool AssignOpponentBuildData();

  FindOpponent* _opponent = nullptr;
  bool _loadingData = false;
  int failedChecks_ = 0;
  int searches_ = 0;
};

}  // namespace PlayFabSystems
