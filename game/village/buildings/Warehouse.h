// A marker component on warehouse templates; it has no state and no behaviour.
#pragma once

#include "engine/core/Component.h"

namespace InVillage::Buildings {

class Warehouse final : public engine::MonoBehaviour {};

}  // namespace InVillage::Buildings
