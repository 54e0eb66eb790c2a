// The bus handler of soldiers taken off the deploy bar: it counts the
// event's soldiers per kind, afresh for every event, then passes the event on.
#pragma once

#include <functional>

#include "game/core/events/EventHandler.h"
#include "game/core/events/WarEvents.h"

namespace WarZone {

class SoldierSpentEventHandler final : public Events::EventHandler<Events::DecrementSoldierEvent> {
 public:
  using Callback = std::function<void(Events::DecrementSoldierEvent&)>;

  explicit SoldierSpentEventHandler(Callback action);

  void Handle(Events::DecrementSoldierEvent& e) override;
  const Events::SpentSoldierMap& SpentbarracksSoldiers() const { return _spentbarracksSoldiers; }

 private:
  Callback _action;
  Events::SpentSoldierMap _spentbarracksSoldiers;
};

}  // namespace WarZone
