// One game phase. Leaving it announces GameStateExitEvent with its key.
#pragma once

#include "game/common/GameStateEnum.h"
#include "game/core/state/BaseState.h"

namespace Core {

class GameState final : public BaseState<GameStateEnum> {
 public:
  void EnterState() override;
  void ExitState() override;
};

}  // namespace Core
