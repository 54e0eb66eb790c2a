/*
 * Turns a prepare-war status event whose IsStart is false into an in-war Start event on the shared
 * bus.
 */
#include "game/battle/flow/InWarController.h"

#include "game/core/events/EventBusProvider.h"

namespace WarZone {

void InWarController::PrepareWarStatusEventHandle(Events::PrepareWarStatusEvent& e) {
  if (!e.IsStart) InWarInit();
}

void InWarController::InWarInit() {
  Events::EventBusProvider::Instance().Publish(Events::InWarGameStateEvent(WarGameState::Start));
}

}  // namespace WarZone
