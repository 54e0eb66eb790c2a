// The building categories. A building id is the category digit followed by
// the kind's number (Core::BuildingIdGenerator).
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Global::Data {

ENGINE_ENUM(BuildingCategory, uint8_t, Resources, Defence, Traps, Army, Wall, Hall, Decoration, Obstacle, Onboarding,
            Uniques)

}  // namespace Global::Data
