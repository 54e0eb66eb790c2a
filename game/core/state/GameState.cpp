/*
 * Silent on entry; on exit it publishes its own key, before ChangeState looks up the next state.
 */
#include "game/core/state/GameState.h"

#include "engine/platform/Json.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"

namespace Core {

void GameState::EnterState() {}

void GameState::ExitState() {
  Events::GameStateExitEvent e;
  e.CurrentState = currentStateKey;
  Events::EventBusProvider::Instance().Publish(e);
}

}  // namespace Core
