// A player's combined account information as the backend returns it
// (engine/backend/BackendTypes.h).
#pragma once

#include "engine/backend/BackendTypes.h"
