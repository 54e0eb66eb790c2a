// Enumerations of the soldier balance tables.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Global::Data {

// Soldiers that others bring into battle (a golem's golemites, a witch's skeletons).
ENGINE_ENUM(MinionSoldier, int32_t, Golemites, Skeleton)
ENGINE_ENUM(AttackType, int32_t, Ground, Air, Mixed)
ENGINE_ENUM(SoldierDamageType, int32_t, Single, Area)
ENGINE_ENUM(PreferredTarget, int32_t, Defence, Resources, Walls, Hereos, None)

}  // namespace Global::Data
