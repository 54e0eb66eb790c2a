/*
 * Routes each star event to the callback its constructor stored. Each constructor sets one
 * callback; the every-star one leaves the length at 0, so the range check admits no star.
 */
#include "game/battle/panels/CollectStarEventHandler.h"

#include <utility>

namespace WarZone {

CollectStarEventHandler::CollectStarEventHandler(Callback everyStar)
    : EventHandler(nullptr), _action2(std::move(everyStar)) {}

CollectStarEventHandler::CollectStarEventHandler(int starLength, Callback validStar)
    : EventHandler(nullptr), _action1(std::move(validStar)), _starLength(starLength) {}

void CollectStarEventHandler::Handle(Events::CollectStarEvent& e) {
  if (_action1 && ColorCheckCondition(e.StarNum)) _action1(e);
  if (_action2) _action2(e);
}

}  // namespace WarZone
