// The handler side of the event bus: one Handle per event type. Value events
// arrive as `void Handle(T e)`, reference events as `void Handle(T& e)`.
#pragma once

#include "game/core/events/IEvent.h"

namespace Events {

template <BusEvent T>
class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
  virtual void Handle(EventArg<T> e) = 0;
};

}  // namespace Events
