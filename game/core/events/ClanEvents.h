// The clan badge's colour page change.
#pragma once

#include <cstdint>

#include "game/core/events/IEvent.h"

namespace Events {

class ClanPatternColorChange : public ReferenceEvent {
 public:
  explicit ClanPatternColorChange(int32_t colorIndex) : Index(colorIndex) {}

  int32_t Index = 0;
};

}  // namespace Events
