// What a successful backend login hands the game: the account id and the
// combined information it asked for (engine/backend/BackendTypes.h).
#pragma once

#include "engine/backend/BackendTypes.h"
