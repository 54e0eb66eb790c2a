// A source of health ratios (0..1) for a health bar.
#pragma once

#include "engine/core/Event.h"

namespace WarZone {

class IHealthValueController {
 public:
  virtual ~IHealthValueController() = default;
  virtual engine::Event<float>& OnHealthValueUpdated() = 0;
};

}  // namespace WarZone
