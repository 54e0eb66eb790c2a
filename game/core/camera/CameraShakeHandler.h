// The bus handler of camera-shake requests: calls its action with each one.
#pragma once

#include <functional>
#include <utility>

#include "game/core/events/GameEvents.h"
#include "game/core/events/IEventHandler.h"

namespace Core {

class CameraShakeHandler final : public Events::IEventHandler<Events::CameraShakeEvent> {
 public:
  using Action = std::function<void(Events::CameraShakeEvent)>;

  explicit CameraShakeHandler(Action action) : _action(std::move(action)) {}

  void Handle(Events::CameraShakeEvent e) override {
    if (_action) _action(e);
  }

 private:
  Action _action;
};

}  // namespace Core
