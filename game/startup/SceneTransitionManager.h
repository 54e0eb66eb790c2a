// The record of why the next battle is loaded: set by the village's battle
// button, read by the battle once "03_Warzone" has loaded. One per process.
#pragma once

#include "game/common/LoadWarZoneType.h"

namespace Core {

class SceneTransitionManager {
 public:
  ::Core::LoadWarZoneType LoadWarZoneType = ::Core::LoadWarZoneType::NONE;
};

}  // namespace Core
