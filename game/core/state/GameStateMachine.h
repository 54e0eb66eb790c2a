// The game-state machine: follows GameStateEnterEvent on the bus for the rest
// of the process. Nothing else changes its state.
#pragma once

#include "game/common/GameStateEnum.h"
#include "game/core/events/GameEvents.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/state/BaseStateMachine.h"

namespace Core {

class GameStateMachine final : public BaseStateMachine<GameStateEnum>,
                               public Events::IEventHandler<Events::GameStateEnterEvent> {
 public:
  // The bus must never call a freed machine, unloaded or not.
  ~GameStateMachine() override;

  void Handle(Events::GameStateEnterEvent e) override;

 protected:
  void Subscribe(const MachineArguments& args) override;
  void UnSubscribe() override;
};

}  // namespace Core
