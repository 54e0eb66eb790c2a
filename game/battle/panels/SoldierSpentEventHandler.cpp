/*
 * Tallies soldiers per kind before invoking the callback, so the callback can already read the new
 * counts. An event without a list leaves them empty.
 */
#include "game/battle/panels/SoldierSpentEventHandler.h"

#include <utility>

namespace WarZone {

SoldierSpentEventHandler::SoldierSpentEventHandler(Callback action)
    : EventHandler(nullptr), _action(std::move(action)) {}

void SoldierSpentEventHandler::Handle(Events::DecrementSoldierEvent& e) {
  _spentbarracksSoldiers.clear();
  if (e.BarracksSoldier())
    for (auto kind : *e.BarracksSoldier()) ++_spentbarracksSoldiers[kind];
  if (_action) _action(e);
}

}  // namespace WarZone
