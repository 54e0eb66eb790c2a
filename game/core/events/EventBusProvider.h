// The holder of the one process-wide event bus, created on first use and kept
// for the whole process (scene loads do not touch it). Tests empty it through
// engine::ProcessState::ResetForTests.
#pragma once

#include "game/core/events/EventBus.h"

namespace Events {

class EventBusProvider {
 public:
  static EventBus& Instance();
};

}  // namespace Events
