// What covers a grid cell. The placement grid only ever writes Building (and
// removes entries); Edge comes from the unit grid's marking; the others are
// colours of the debug view.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace InVillage::Map {

ENGINE_ENUM(NodeStatus, uint8_t, Empty, Visual, Neighbor, Edge, Building, Wall, Trap)

}  // namespace InVillage::Map
