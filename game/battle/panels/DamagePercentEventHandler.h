// The bus handler of destroyed buildings: the event carries what is left
// standing, its readers show what was destroyed, so the callback gets a copy
// whose percentage is |100 - p|.
#pragma once

#include <functional>

#include "game/core/events/EventHandler.h"
#include "game/core/events/WarEvents.h"

namespace WarZone {

class DamagePercentEventHandler final : public Events::EventHandler<Events::DestroyBuildingEvent> {
 public:
  using Callback = std::function<void(Events::DestroyBuildingEvent&)>;

  explicit DamagePercentEventHandler(Callback action);

  void Handle(Events::DestroyBuildingEvent& e) override;

 private:
  Callback _action;
};

}  // namespace WarZone
