// The battle's state, shared by everything that reacts to its end. One
// definition for the whole game: the battle events carry it too.
#pragma once

#include "game/common/WarGameState.h"
