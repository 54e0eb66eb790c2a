// The battle's state: NONE 0, Start 1, Victory 2, Defeat 3.
#pragma once

#include "game/common/WarGameState.h"
