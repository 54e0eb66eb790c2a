// The interface sound that a SoundFXEvent asks for.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Events {

ENGINE_ENUM(SFXUISound, int32_t, None, CollectFood, CollectGold, CloudOpen, CloudClose)

}  // namespace Events
