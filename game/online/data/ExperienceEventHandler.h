// Adds the experience of each bus ExperienceEvent (an obstacle removal's
// reward) to the experience value, while enabled.
#pragma once

#include "engine/core/Component.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/events/VillageEvents.h"

namespace DataSystem {

class IntegerData;

class ExperienceEventHandler final : public engine::MonoBehaviour,
                                     public Events::IEventHandler<Events::ExperienceEvent> {
 public:
  void Handle(Events::ExperienceEvent e) override;

  IntegerData* experienceData = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool subscribed_ = false;
};

}  // namespace DataSystem
