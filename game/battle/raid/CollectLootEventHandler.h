// A bus handler of CollectLootEvent that calls one callback; subscribed from
// construction until Dispose or its end.
#pragma once

#include <utility>

#include "game/core/events/EventHandler.h"
#include "game/core/events/WarEvents.h"

namespace WarZone {

class CollectLootEventHandler final : public Events::EventHandler<Events::CollectLootEvent> {
 public:
  explicit CollectLootEventHandler(Action callback) : EventHandler(std::move(callback)) {}
};

}  // namespace WarZone
