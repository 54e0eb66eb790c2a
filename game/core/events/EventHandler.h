// A bus handler that calls an action: subscribed to the process-wide bus from
// construction until Dispose (or its destruction, whichever comes first).
// Dispose a second time does nothing. Derived handlers may override Handle.
#pragma once

#include <functional>
#include <utility>

#include "game/core/events/EventBusProvider.h"
#include "game/core/events/IEventHandler.h"

namespace Events {

template <BusEvent T>
class EventHandler : public IEventHandler<T> {
 public:
  using Action = std::function<void(EventArg<T>)>;

  ~EventHandler() override { Dispose(); }
  EventHandler(const EventHandler&) = delete;
  EventHandler& operator=(const EventHandler&) = delete;

  void Handle(EventArg<T> e) override {
    if (_action) _action(std::forward<EventArg<T>>(e));
  }

  // Not overridable: it only ends the subscription.
  void Dispose() {
    if (!subscribed_) return;
    subscribed_ = false;
    EventBusProvider::Instance().UnSubscribe<T>(this);
  }
  bool subscribed() const { return subscribed_; }

 protected:
  explicit EventHandler(Action action) : _action(std::move(action)) { EventBusProvider::Instance().Subscribe<T>(this); }

 private:
  Action _action;
  bool subscribed_ = true;
};

}  // namespace Events
