// Marks a battle building visual's object; it has no behaviour.
#pragma once

#include "engine/core/Component.h"

namespace WarZone {

class WarZoneBuildingVisualNew final : public engine::MonoBehaviour {};

}  // namespace WarZone
