/*
 * Numbers event types from 0 in order of first use and empties the bus.
 */
#include "game/core/events/EventBus.h"

namespace Events {

namespace detail {
size_t NextEventTypeId() {
  static size_t next = 0;
  return next++;
}
}  // namespace detail

EventBus::EventBus() = default;
EventBus::~EventBus() = default;

void EventBus::Clear() { lists_.clear(); }

}  // namespace Events
