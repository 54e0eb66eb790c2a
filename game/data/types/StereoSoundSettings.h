// The 3D settings a sound preset carries. Authored; nothing reads them yet.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"
#include "engine/platform/JsonFwd.h"

namespace Global::Data {

// How a positioned sound fades with distance.
ENGINE_ENUM(VolumeRolloffMode, int32_t, Logarithmic, Linear, Custom)

struct StereoSoundSettings {
  float DopplerLevel = 0;
  float Spread = 0;
  VolumeRolloffMode VolumeRolloff = VolumeRolloffMode::Logarithmic;
  float MinDistance = 1;
  float MaxDistance = 500;

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
