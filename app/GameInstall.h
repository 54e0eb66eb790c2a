// The game's start-up as the executable runs it: the runner's hooks handed on
// to the game's install function.
#pragma once

#include "app/GameHooks.h"

namespace app {

void InstallStockade(const GameHooks& hooks);

}  // namespace app
