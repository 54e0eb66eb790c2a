// The bus handler of earned stars. A star row gives its length and a callback
// for the stars it can show; the finish record gives one callback for every
// star. Subscribed from construction to Dispose or destruction.
#pragma once

#include <functional>

#include "game/core/events/EventHandler.h"
#include "game/core/events/WarEvents.h"

namespace WarZone {

class CollectStarEventHandler final : public Events::EventHandler<Events::CollectStarEvent> {
 public:
  using Callback = std::function<void(Events::CollectStarEvent&)>;

  // Called for every star.
  explicit CollectStarEventHandler(Callback everyStar);
  // Called for stars 1 to starLength.
  CollectStarEventHandler(int starLength, Callback validStar);

  // The valid-star callback first (for 1 <= StarNum <= the length), then the
  // every-star one; each only when set.
  void Handle(Events::CollectStarEvent& e) override;
  bool ColorCheckCondition(int starIndex) const { return starIndex >= 1 && starIndex <= _starLength; }

 private:
  Callback _action1;
  Callback _action2;
  int _starLength = 0;
};

}  // namespace WarZone
