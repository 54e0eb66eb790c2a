/*
 * Holds one process-wide pointer to the current clock; while it is null, callers get a system
 * clock built on first need.
 */
#include "engine/core/Clock.h"

namespace engine {
namespace {
SystemClock& SystemInstance() {
  static SystemClock clock;
  return clock;
}
Clock*& CurrentPtr() {
  static Clock* current = nullptr;
  return current;
}
}  // namespace

Clock& Clock::Current() {
  Clock* c = CurrentPtr();
  return c ? *c : SystemInstance();
}

Clock* Clock::SetCurrent(Clock* clock) {
  Clock* old = CurrentPtr();
  CurrentPtr() = clock;
  return old;
}

}  // namespace engine
