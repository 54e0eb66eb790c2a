// How a press on the battle map turns into soldier requests: how long it
// must last to count as a hold and how often a hold spawns.
#pragma once

#include "engine/platform/JsonFwd.h"

namespace WarZone {

struct SoldierInputData {
  // Not read by the inputs; callers pass the tolerance in pixels.
  float distanceTolerancePercentage = 0;
  // Seconds a press must last to count as a hold.
  float holdTime = 0;
  // Seconds between spawns while holding.
  float soldierSpawnTimeRate = 0;

  // All three keys are required and none may be negative; the spawn rate must
  // be above 0. Throws engine::ParseError otherwise.
  void FromJson(const engine::Json& json);
};

}  // namespace WarZone
