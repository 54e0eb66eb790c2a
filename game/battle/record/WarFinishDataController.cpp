/*
 * Collects a battle's results from events and sends them as one report after the game ends. The
 * start state arms it and copies the ids, later events update the counts and maps, and the
 * game-ended event starts a delayed sender that reads them. The loot and soldier maps are held by
 * shared pointers that are never null, which the accessors and the currency sums rely on.
 * Separately, it can rewrite a collector's last-collect date after a theft, working from the
 * balance tables and not from the collected record.
 */
#include "game/battle/record/WarFinishDataController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/core/Console.h"
#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/timers/LeftTime.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/online/matchmaking/Matchmaker.h"

namespace WarZone {

namespace {

constexpr float kSendDelaySeconds = 1.5f;

// The clamp comes before the cast, because converting an out-of-range double to an integer is
// undefined: 3e9 gives 2147483647. NaN would pass through the clamp, so it is caught first.
int32_t ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(value, lo, hi));
}

}  // namespace

WarFinishDataController::WarFinishDataController() { engine::Debug::Log("_finishWarSystem /_warZoneEndControl"); }

void WarFinishDataController::Construct(PlayFabSystems::Login::PlayFabLoginManager* playFabLoginManager,
                                        PlayFabSystems::Matchmaker* matchmaker,
                                        Global::Data::StolenCurrenciesHolder* stolenCurrenciesHolder) {
  _playFabLoginManager = playFabLoginManager;
  _matchmaker = matchmaker;
  _stolenCurrenciesHolder = stolenCurrenciesHolder;
}

// Loot, stars, destruction and soldiers are recorded whether or not the battle has started; only
// the sending waits for the start state.
void WarFinishDataController::OnEnable() {
  _soldierSpentEventHandler = std::make_unique<Events::GenericEventHandler<Events::InWarSendSoldierEvent>>(
      [this](Events::InWarSendSoldierEvent& e) { SpentSoldier(e); });
  _inWarGameStateEventHandler = std::make_unique<Events::GenericEventHandler<Events::InWarGameStateEvent>>(
      [this](Events::InWarGameStateEvent& e) { WarGameStateEventHandle(e); });
  _eventWinLoseHandler = std::make_unique<Events::GenericEventHandler<Events::WinLoseGameEndedEvent>>(
      [this](Events::WinLoseGameEndedEvent& e) { GameEndedEventHandle(e); });
  _collectLootEventHandler = std::make_unique<Events::GenericEventHandler<Events::CollectLootEvent>>(
      [this](Events::CollectLootEvent& e) { CollectUtulities(e); });
  _damagePercentEventHandler =
      std::make_unique<DamagePercentEventHandler>([this](Events::DestroyBuildingEvent& e) { DamageTextUpdate(e); });
  _starController = std::make_unique<CollectStarEventHandler>([this](Events::CollectStarEvent& e) { StarUpdate(e); });
}

// Only the handlers go. The ids, counts and maps stay, so a later enable carries on from them.
void WarFinishDataController::OnDisable() {
  _soldierSpentEventHandler.reset();
  _inWarGameStateEventHandler.reset();
  _eventWinLoseHandler.reset();
  _collectLootEventHandler.reset();
  _damagePercentEventHandler.reset();
  _starController.reset();
}

void WarFinishDataController::WarGameStateEventHandle(Events::InWarGameStateEvent& e) {
  if (!e.IsWarGameStart()) return;
  _isWarGameStart = true;
  SaveIDs();
}

void WarFinishDataController::SaveIDs() {
  // The ids are copied, so a login result or opponent that changes after the start does not alter
  // the report.
  if (_playFabLoginManager && _playFabLoginManager->result)
    _playerID = _playFabLoginManager->result->PlayFabId;
  else
    engine::Debug::LogWarning("WarFinishDataController: no login result, the player's id stays empty", this);
  if (_matchmaker && _matchmaker->opponentInfo)
    _opponentID = _matchmaker->opponentInfo->PlayFabId;
  else
    engine::Debug::LogWarning("WarFinishDataController: no loaded opponent, the opponent's id stays empty", this);
}

void WarFinishDataController::GameEndedEventHandle(Events::WinLoseGameEndedEvent&) {
  if (!_isWarGameStart) return;
  // Detached: it ends with this controller, and a failure reaches the console.
  WarFinishDataEventSender().Forget();
}

engine::Task<> WarFinishDataController::WarFinishDataEventSender() {
  // The fields are read after the wait, so loot, star and destruction events that arrive during it
  // still count. The token ends the wait if this component is destroyed, before the code below
  // would touch its members.
  co_await engine::Delay(kSendDelaySeconds, engine::GetCancellationTokenOnDestroy(this));
  // Runs first: if it throws for want of a currency record, neither the report is published nor
  // the stars are added.
  ProcessCurrency();
  // The two maps go out as shared pointers, so a soldier counted later also shows in the map that
  // a subscriber kept.
  Events::EventBusProvider::Instance().Publish(Events::WarFinishDataEvent(_playerID, _opponentID, _goldCount,
                                                                          _elixirCount, _totalBuildingPercent,
                                                                          _starCount, _spentSoldiers, _totalLoots));
  if (collectedData) collectedData->Increase(_starCount);
}

void WarFinishDataController::ProcessCurrency() {
  if (!_stolenCurrenciesHolder)
    throw engine::InvalidOperationError("WarFinishDataController: no stolen-currency record to write");
  // Summed in 64 bits, so that many buildings cannot overflow the record.
  int64_t gold = 0;
  int64_t elixir = 0;
  // Each pair holds gold first and elixir second, the order in which the loot display fills it.
  for (const auto& [building, loot] : *_totalLoots) {
    gold += loot.first;
    elixir += loot.second;
  }
  _stolenCurrenciesHolder->StolenGold = ClampToInt(static_cast<double>(gold));
  _stolenCurrenciesHolder->StolenElixir = ClampToInt(static_cast<double>(elixir));
}

void WarFinishDataController::CollectUtulities(Events::CollectLootEvent& e) {
  // The event carries totals for the whole raid, so the newest one replaces the old values; adding
  // would count earlier hits twice.
  _goldCount = e.TotalGoldLoot;
  _elixirCount = e.TotalElixirLoot;
  // An event without a map gives an empty one, which keeps the pointer valid for ProcessCurrency
  // and TotalLoots.
  _totalLoots = e.TotalLoots ? e.TotalLoots : std::make_shared<Events::BuildingLootMap>();
}

void WarFinishDataController::DamageTextUpdate(Events::DestroyBuildingEvent& e) {
  _totalBuildingPercent = e.BuildingPercent;
}

// Counts events and ignores the star's number, so the sum is right only as long as each star is
// published once.
void WarFinishDataController::StarUpdate(Events::CollectStarEvent&) { ++_starCount; }

void WarFinishDataController::SpentSoldier(Events::InWarSendSoldierEvent& e) {
  // The first soldier of a kind creates its entry at 0, which then becomes 1.
  ++(*_spentSoldiers)[e.BarracksSoldier()];
}

void WarFinishDataController::RecordNewLastCollectedDateForCollectorBuilding(
    int stolenCurrency, Global::Data::BuildingContentDynamicData& buildingData,
    Global::Data::BuildingResources resourceType) {
  // Every check that can fail comes before the date is written, so an early return leaves the
  // record unchanged.
  auto fail = [this](const std::string& why) {
    engine::Debug::LogError("WarFinishDataController: the collector's date stays as it was: " + why, this);
  };
  if (!buildingData.resourcesContent) return fail("the record has no resource content");
  if (!buildingStaticData) return fail("no building balance tables");
  const auto& tables = buildingStaticData->Data().resourcesBuildingStaticData.resourcesData;
  const auto table = std::find_if(tables.begin(), tables.end(),
                                  [resourceType](const auto& t) { return t.buildingResourcesType == resourceType; });
  if (table == tables.end()) return fail("no resource table of kind " + std::to_string(static_cast<int>(resourceType)));
  const int level = buildingData.commonContent.level;
  // Levels start at 1 and rows at 0, so level 3 reads index 2. Testing for less than 1 first keeps
  // a negative level away from the unsigned cast.
  if (level < 1 || static_cast<size_t>(level) > table->resourcesLevelData.size())
    return fail("no row for level " + std::to_string(level));
  const auto& specific = table->resourcesLevelData[static_cast<size_t>(level) - 1].resourcesSpecificData;
  // 3600 / rate below: a collector that makes nothing has no date to move to.
  if (specific.productionRate <= 0)
    return fail("production rate " + std::to_string(specific.productionRate) + " per hour");
  // A reference into the record: the assignment at the end of the method changes the building's
  // own date.
  std::string& date = buildingData.resourcesContent->lastCollectDate;
  const std::optional<engine::DateTime> last = engine::DateTime::TryParseInvariant(date);
  if (!last) return fail("the last-collect date \"" + date + "\" does not parse");

  const engine::DateTime now = engine::DateTime::Now();
  const Core::LeftTime elapsed(now - *last);
  // Single precision, truncated, as the collectors compute their production.
  const float rate = static_cast<float>(specific.productionRate);
  // Minutes are turned into hours and multiplied by the hourly rate: 90 minutes at 600 per hour
  // make 900.
  const int32_t produced = ClampToInt(static_cast<double>(static_cast<float>(elapsed.TotalMinutes()) / 60.0f * rate));
  // The capacity caps the amount, so time spent full adds nothing. A last date in the future gives
  // a negative product, which counts as 0.
  const int32_t held = std::max(0, std::min(produced, specific.capacity));
  // More stolen than held leaves nothing: the date is now, never later.
  const int64_t left = std::clamp<int64_t>(static_cast<int64_t>(held) - stolenCurrency, 0, held);
  // Turns the remainder back into production time. With 900 held and 300 stolen, 600 are left; at
  // 600 per hour that is 600 * 6 = 3600 seconds, so the date becomes one hour ago.
  const int32_t seconds = ClampToInt(static_cast<double>(static_cast<float>(left) * (3600.0f / rate)));
  date = (now - engine::TimeSpan::FromSeconds(seconds)).ToInvariantString();
}

std::vector<WarFinishDataController::SpentSoldierPair> WarFinishDataController::SerializedSpentSoldiers() const {
  return {_spentSoldiers->begin(), _spentSoldiers->end()};
}

// Builds a new map instead of clearing the old one, which a published report may still share.
void WarFinishDataController::SerializedSpentSoldiers(const std::vector<SpentSoldierPair>& pairs) {
  auto rebuilt = std::make_shared<Events::SpentSoldierMap>();
  for (const auto& [kind, count] : pairs) (*rebuilt)[kind] = count;
  _spentSoldiers = std::move(rebuilt);
}

std::vector<WarFinishDataController::BuildingLootPair> WarFinishDataController::SerializedTotalLoots() const {
  return {_totalLoots->begin(), _totalLoots->end()};
}

void WarFinishDataController::SerializedTotalLoots(const std::vector<BuildingLootPair>& pairs) {
  // A new map: the one held may be a loot event's own.
  auto rebuilt = std::make_shared<Events::BuildingLootMap>();
  // Assigning through the key lets a repeated building overwrite its earlier pair; the amounts are
  // not added together.
  for (const auto& [building, loot] : pairs) (*rebuilt)[building] = loot;
  _totalLoots = std::move(rebuilt);
}

}  // namespace WarZone
