// The pool of the archers' arrows.
#pragma once

#include "engine/core/Component.h"

namespace WarZone {

class WarZoneArrow;

class WarZoneArrowManager : public engine::MonoBehaviour {
 public:
  WarZoneArrow* GetArrow();
  void ReturnToPool(WarZoneArrow* arrow);
};

}  // namespace WarZone
