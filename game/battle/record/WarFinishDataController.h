// The record of one battle for the end-of-match report: both players'
// backend ids, the loot taken (in sum and per building), the destruction,
// the stars and the soldiers spent per kind. Armed by the battle's Start
// state, it sends at the game-ended event: after 1.5 s of game time it
// writes the loot sums into the stolen-currency record and publishes
// WarFinishDataEvent. It also moves a collector's last-collect date back so
// that the collector holds only what a raid left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "game/battle/panels/CollectStarEventHandler.h"
#include "game/battle/panels/DamagePercentEventHandler.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"
#include "game/data/types/BuildingKinds.h"
#include "game/online/data/BaseDataScriptable.h"

namespace Global::Data {
class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;
class StolenCurrenciesHolder;
struct BuildingContentDynamicData;
}  // namespace Global::Data
namespace PlayFabSystems {
class Matchmaker;
namespace Login {
class PlayFabLoginManager;
}
}  // namespace PlayFabSystems

namespace WarZone {

class WarFinishDataController final : public engine::MonoBehaviour {
 public:
  using SpentSoldierPair = std::pair<Global::Data::BarracksSoldier, int32_t>;
  using BuildingLootPair = std::pair<Events::LootBuildingReferences, std::pair<int32_t, int32_t>>;

  WarFinishDataController();

  void Construct(PlayFabSystems::Login::PlayFabLoginManager* playFabLoginManager,
                 PlayFabSystems::Matchmaker* matchmaker, Global::Data::StolenCurrenciesHolder* stolenCurrenciesHolder);

  // Start arms the record and takes both ids; other states do nothing.
  void WarGameStateEventHandle(Events::InWarGameStateEvent& e);
  // An id that is not there yet (no login, no loaded opponent) stays empty,
  // with a console warning; the record stays armed.
  void SaveIDs();
  // Armed, each game-ended event starts a sender; otherwise nothing.
  void GameEndedEventHandle(Events::WinLoseGameEndedEvent& e);
  // Waits 1.5 s of game time, writes the loot sums, publishes the record and
  // hands the stars to `collectedData`. Ends with the controller.
  engine::Task<> WarFinishDataEventSender();
  // Replaces the stolen-currency record with the sums over the building loot.
  void ProcessCurrency();
  void CollectUtulities(Events::CollectLootEvent& e);
  void DamageTextUpdate(Events::DestroyBuildingEvent& e);
  void StarUpdate(Events::CollectStarEvent& e);
  void SpentSoldier(Events::InWarSendSoldierEvent& e);

  // Sets the record's last-collect date so that, at its rate, the collector
  // has made exactly what it held less what was stolen (at least nothing).
  // A missing table row or resource content, a rate of 0 or below, or a date
  // that does not parse leaves the record as it was, with a console error.
  void RecordNewLastCollectedDateForCollectorBuilding(int stolenCurrency,
                                                      Global::Data::BuildingContentDynamicData& buildingData,
                                                      Global::Data::BuildingResources resourceType);

  // The two maps as lists, for a serializer; writing rebuilds the map (a
  // repeated key keeps its last pair).
  std::vector<SpentSoldierPair> SerializedSpentSoldiers() const;
  void SerializedSpentSoldiers(const std::vector<SpentSoldierPair>& pairs);
  std::vector<BuildingLootPair> SerializedTotalLoots() const;
  void SerializedTotalLoots(const std::vector<BuildingLootPair>& pairs);

  bool IsWarGameStart() const { return _isWarGameStart; }
  const std::string& PlayerID() const { return _playerID; }
  const std::string& OpponentID() const { return _opponentID; }
  int32_t GoldCount() const { return _goldCount; }
  int32_t ElixirCount() const { return _elixirCount; }
  int32_t TotalBuildingPercent() const { return _totalBuildingPercent; }
  int32_t StarCount() const { return _starCount; }
  const Events::SpentSoldierMap& SpentSoldiers() const { return *_spentSoldiers; }
  const Events::BuildingLootMap& TotalLoots() const { return *_totalLoots; }

  // Set on the scene.
  DataSystem::BaseDataScriptable<int32_t>* collectedData = nullptr;
  Global::Data::BuildingStaticDataWriter* buildingStaticData = nullptr;
  // Not read.
  Global::Data::BuildingDynamicDataProvider* enemyBuildingDynamicData = nullptr;
  Global::Data::BuildingDynamicDataProvider* userBuildingDynamicData = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<Events::GenericEventHandler<Events::InWarSendSoldierEvent>> _soldierSpentEventHandler;
  std::unique_ptr<Events::GenericEventHandler<Events::InWarGameStateEvent>> _inWarGameStateEventHandler;
  std::unique_ptr<Events::GenericEventHandler<Events::WinLoseGameEndedEvent>> _eventWinLoseHandler;
  std::unique_ptr<Events::GenericEventHandler<Events::CollectLootEvent>> _collectLootEventHandler;
  std::unique_ptr<DamagePercentEventHandler> _damagePercentEventHandler;
  std::unique_ptr<CollectStarEventHandler> _starController;
  PlayFabSystems::Login::PlayFabLoginManager* _playFabLoginManager = nullptr;
  PlayFabSystems::Matchmaker* _matchmaker = nullptr;
  Global::Data::StolenCurrenciesHolder* _stolenCurrenciesHolder = nullptr;
  bool _isWarGameStart = false;
  std::string _playerID;
  std::string _opponentID;
  int32_t _goldCount = 0;
  int32_t _elixirCount = 0;
  int32_t _totalBuildingPercent = 0;
  int32_t _starCount = 0;
  // Shared with the published events, as the bus hands them over.
  std::shared_ptr<Events::SpentSoldierMap> _spentSoldiers = std::make_shared<Events::SpentSoldierMap>();
  std::shared_ptr<Events::BuildingLootMap> _totalLoots = std::make_shared<Events::BuildingLootMap>();
};

}  // namespace WarZone
