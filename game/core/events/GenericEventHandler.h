// The ready-made bus handler: components create one with one of their own
// methods as the action, keep it in a field and dispose it when disabled.
#pragma once

#include <utility>

#include "game/core/events/EventHandler.h"

namespace Events {

template <BusEvent T>
class GenericEventHandler final : public EventHandler<T> {
 public:
  explicit GenericEventHandler(typename EventHandler<T>::Action action) : EventHandler<T>(std::move(action)) {}
};

}  // namespace Events
