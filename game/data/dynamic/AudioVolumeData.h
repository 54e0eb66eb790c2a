// The saved music and sound volumes: 1 is full volume, 0 silence.
#pragma once

#include "engine/platform/JsonFwd.h"

namespace Global::Data {

struct AudioVolumeData {
  float musicVolume = 1.0f;
  float soundVolume = 1.0f;

  // Floats in their shortest form with a decimal point (1.0, 0.3).
  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
