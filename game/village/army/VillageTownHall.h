// The town hall's own part. It does nothing: the hall's storages and its
// upgrade are parts of their own; this one only marks the building.
#pragma once

#include "game/village/buildings/VillageBuildingPart.h"

namespace InVillage::Buildings {

class VillageTownHall : public VillageBuildingPart {};

}  // namespace InVillage::Buildings
