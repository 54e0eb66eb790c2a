/*
 * Converts the remaining percentage to the destroyed one and hands it on in a fresh event, leaving
 * the received event unchanged.
 */
#include "game/battle/panels/DamagePercentEventHandler.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace WarZone {

DamagePercentEventHandler::DamagePercentEventHandler(Callback action)
    : EventHandler(nullptr), _action(std::move(action)) {}

void DamagePercentEventHandler::Handle(Events::DestroyBuildingEvent& e) {
  if (!_action) return;
  Events::DestroyBuildingEvent forwarded;
  forwarded.Category = e.Category;
  // In 64 bits: a far-off percentage must not overflow on its way back.
  const int64_t destroyed = std::llabs(100 - static_cast<int64_t>(e.BuildingPercent));
  // 30 left gives 70, and 130 gives 30. The lowest 32-bit value gives 2147483748, which is capped
  // at 2147483647.
  forwarded.BuildingPercent = static_cast<int32_t>(std::min<int64_t>(destroyed, std::numeric_limits<int32_t>::max()));
  _action(forwarded);
}

}  // namespace WarZone
