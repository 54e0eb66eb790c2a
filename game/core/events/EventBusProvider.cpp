/*
 * Creates the bus on first use and registers, just once, a reset that empties it but keeps the
 * object.
 */
#include "game/core/events/EventBusProvider.h"

#include "engine/core/ProcessState.h"

namespace Events {

EventBus& EventBusProvider::Instance() {
  static EventBus instance;
  static const bool resetRegistered = [] {
    engine::ProcessState::RegisterReset([] { instance.Clear(); });
    return true;
  }();
  (void)resetRegistered;
  return instance;
}

}  // namespace Events
