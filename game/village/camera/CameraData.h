// The camera tuning asset the village and battle cameras share: move and
// zoom speeds (scaled by the screen width against a reference width, read
// anew each time), the zoom easing, the vertical move factor, the target's
// border and the orthographic size range.
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/Assets.h"

namespace InVillage {

class CameraData final : public engine::ScriptableObject {
 public:
  float MaxOrthographicSize() const { return maxOrthographicSize; }
  float MinOrthographicSize() const { return minOrthographicSize; }
  float CameraZMoveMultiplier() const { return cameraZMoveMultiplier; }
  engine::Vector2 Border() const { return border; }
  float ZoomLerpSpeed() const { return zoomLerpSpeed; }
  // Screen width / screenWidthReference x moveSpeed.
  float AdjustMoveSpeed() const;
  // Screen width / screenWidthReference x zoomSpeed.
  float AdjustZoomSpeed() const;

  // Every field by its name; "border" as {"x", "y"}.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  float moveSpeed = 0;
  float zoomSpeed = 0;
  float zoomLerpSpeed = 0;
  float cameraZMoveMultiplier = 1;
  engine::Vector2 border;
  float maxOrthographicSize = 1;
  float minOrthographicSize = 1;
  float screenWidthReference = 1;

 private:
  float WidthFactor() const;
};

}  // namespace InVillage
