/*
 * Passes experience from the event bus to one integer value while the component is enabled;
 * subscribed_ keeps subscribing and unsubscribing paired, so a repeated enable or disable does
 * nothing.
 */
#include "game/online/data/ExperienceEventHandler.h"

#include "game/core/events/EventBusProvider.h"
#include "game/online/data/IntegerData.h"

namespace DataSystem {

void ExperienceEventHandler::Handle(Events::ExperienceEvent e) {
  // With no value assigned, the event's experience is dropped.
  if (experienceData) experienceData->Increase(e.Experince);
}

void ExperienceEventHandler::OnEnable() {
  if (subscribed_) return;
  Events::EventBusProvider::Instance().Subscribe<Events::ExperienceEvent>(this);
  subscribed_ = true;
}

void ExperienceEventHandler::OnDisable() {
  if (!subscribed_) return;
  Events::EventBusProvider::Instance().UnSubscribe<Events::ExperienceEvent>(this);
  subscribed_ = false;
}

}  // namespace DataSystem
