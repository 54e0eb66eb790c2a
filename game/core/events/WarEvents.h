// The battle's bus events: its phase, deployments, loot, stars and finish
// record. All are reference events: every handler sees the same object.
// Containers that the publisher hands over are shared, not copied.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/common/BarracksSoldier.h"
#include "game/common/BuildingCategory.h"
#include "game/common/LootBuildingReferences.h"
#include "game/common/WarGameState.h"
#include "game/core/events/IEvent.h"

namespace Events {

// Gold and elixir taken per looted building.
using BuildingLootMap = std::map<LootBuildingReferences, std::pair<int32_t, int32_t>>;
using SpentSoldierMap = std::map<Global::Data::BarracksSoldier, int32_t>;
using SoldierList = std::vector<Global::Data::BarracksSoldier>;

// The flag is public and mutable, so a handler that flips it changes what later handlers and the
// publisher read.
class PrepareWarStatusEvent : public ReferenceEvent {
 public:
  explicit PrepareWarStatusEvent(bool isStart) : IsStart(isStart) {}

  bool IsStart = false;
};

// Offers the state through getters with no setter, unlike the events here whose fields are public.
class InWarGameStateEvent : public ReferenceEvent {
 public:
  explicit InWarGameStateEvent(::WarZone::WarGameState warGameState) : _warGameState(warGameState) {}

  ::WarZone::WarGameState WarGameState() const { return _warGameState; }
  // True for the Start state alone; every other state gives false, so this does not tell whether
  // the war began earlier.
  bool IsWarGameStart() const { return _warGameState == ::WarZone::WarGameState::Start; }

 private:
  ::WarZone::WarGameState _warGameState;
};

// Accepts a soldier as an integer or as the enum, stores the integer and casts back on reading.
// The type is written with its full qualification because the accessor has the same name.
class InWarSendSoldierEvent : public ReferenceEvent {
 public:
  explicit InWarSendSoldierEvent(int32_t barracksSoldier) : _barracksSoldier(barracksSoldier) {}
  explicit InWarSendSoldierEvent(::Global::Data::BarracksSoldier barracksSoldier)
      : _barracksSoldier(static_cast<int32_t>(barracksSoldier)) {}

  ::Global::Data::BarracksSoldier BarracksSoldier() const {
    // The cast checks nothing, so an integer passed to the constructor has to be a valid soldier
    // value.
    return static_cast<::Global::Data::BarracksSoldier>(_barracksSoldier);
  }

 private:
  int32_t _barracksSoldier;
};

// Carries no data: the type is the whole message, since the bus keeps its handler lists by exact
// type.
class NextVillageRequestEvent : public ReferenceEvent {};

class CollectStarEvent : public ReferenceEvent {
 public:
  explicit CollectStarEvent(int32_t num) : StarNum(num) {}

  int32_t StarNum = 0;
};

// Both fields are set after construction.
class DestroyBuildingEvent : public ReferenceEvent {
 public:
  // Starts as the enum's zero value. Set it and the percentage before Publish, because handlers
  // run inside that call.
  Global::Data::BuildingCategory Category{};
  int32_t BuildingPercent = 0;
};

class CollectLootEvent : public ReferenceEvent {
 public:
  // The totals are stored as given and are not computed from the map, so the publisher has to keep
  // them consistent with it.
  CollectLootEvent(int32_t totalGoldLoot, int32_t totalElixirLoot, std::shared_ptr<BuildingLootMap> totalLoots)
      : TotalGoldLoot(totalGoldLoot), TotalElixirLoot(totalElixirLoot), TotalLoots(std::move(totalLoots)) {}

  int32_t TotalGoldLoot = 0;
  int32_t TotalElixirLoot = 0;
  // Shared ownership keeps the map alive for a handler that stores the pointer, but later edits by
  // any holder show through it. The constructor accepts null.
  std::shared_ptr<BuildingLootMap> TotalLoots;
};

// Carries a vector, so the same soldier can appear several times, whereas a SpentSoldierMap keeps
// one count per soldier.
class DecrementSoldierEvent : public ReferenceEvent {
 public:
  explicit DecrementSoldierEvent(std::shared_ptr<SoldierList> barracksSoldier)
      : _barracksSoldier(std::move(barracksSoldier)) {}

  // The publisher's list itself.
  const std::shared_ptr<SoldierList>& BarracksSoldier() const { return _barracksSoldier; }

 private:
  // The accessor returns a const reference to the pointer, which stops handlers from replacing the
  // list but not from editing its contents.
  std::shared_ptr<SoldierList> _barracksSoldier;
};

class WarFinishDataEvent : public ReferenceEvent {
 public:
  // Four int32_t arguments stand side by side, so the compiler accepts them in the wrong order;
  // keep to gold, elixir, percent, stars.
  WarFinishDataEvent(std::string playerID, std::string opponentID, int32_t goldCount, int32_t elixirCount,
                     int32_t totalBuildingPercent, int32_t starCount, std::shared_ptr<SpentSoldierMap> spentSoldiers,
                     std::shared_ptr<BuildingLootMap> totalLoots)
      : _playerID(std::move(playerID)),
        _opponentID(std::move(opponentID)),
        _goldCount(goldCount),
        _elixirCount(elixirCount),
        _totalBuildingPercent(totalBuildingPercent),
        _starCount(starCount),
        _spentSoldiers(std::move(spentSoldiers)),
        _totalLoots(std::move(totalLoots)) {}

  std::string _playerID;
  std::string _opponentID;
  int32_t _goldCount = 0;
  int32_t _elixirCount = 0;
  int32_t _totalBuildingPercent = 0;
  int32_t _starCount = 0;
  std::shared_ptr<SpentSoldierMap> _spentSoldiers;  // the publisher's map itself
  std::shared_ptr<BuildingLootMap> _totalLoots;     // the publisher's map itself
};

// These three carry no data and stay separate types so that a handler can subscribe to one without
// receiving the others.
class WinLoseGameEndedEvent : public ReferenceEvent {};
class WinLoseCheckEvent : public ReferenceEvent {};
class WinLoseTimerFinishedEvent : public ReferenceEvent {};

}  // namespace Events
