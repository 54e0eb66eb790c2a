// The camera-shake settings asset: the ease (by name, "OutQuad"), the
// duration in seconds, the strength in degrees on each axis, the number of
// oscillations and how far each may turn at random (degrees, 0 to 180).
#pragma once

#include <cstdint>

#include "engine/platform/Assets.h"
#include "engine/tween/Ease.h"

namespace Core {

class CameraShakeData final : public engine::ScriptableObject {
 public:
  // An ease name that is no engine ease throws ParseError.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  engine::tween::Ease ease = engine::tween::Ease::Linear;
  float duration = 0.3f;
  float strength = 3;
  int32_t vibrato = 10;
  float randomness = 90;
};

}  // namespace Core
