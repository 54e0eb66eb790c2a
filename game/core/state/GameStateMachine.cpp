/*
 * Ties the machine to the event bus: the base Initialize ends by calling Subscribe, after which an
 * enter event turns into a ChangeState call, until the destructor unsubscribes.
 */
#include "game/core/state/GameStateMachine.h"

#include "engine/platform/Json.h"
#include "game/core/events/EventBusProvider.h"

namespace Core {

GameStateMachine::~GameStateMachine() { UnSubscribe(); }

void GameStateMachine::Handle(Events::GameStateEnterEvent e) { ChangeState(e.CurrentState); }

void GameStateMachine::Subscribe(const MachineArguments& /*args*/) {
  Events::EventBusProvider::Instance().Subscribe<Events::GameStateEnterEvent>(this);
}

void GameStateMachine::UnSubscribe() {
  Events::EventBusProvider::Instance().UnSubscribe<Events::GameStateEnterEvent>(this);
}

}  // namespace Core
