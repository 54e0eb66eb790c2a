// How big a canvas's UI is on the screen. ConstantPixelSize: scaleFactor as
// given. ScaleWithScreenSize: the UI is laid out for referenceResolution and
// scaled to the screen, matching its width (matchWidthOrHeight 0), its height
// (1) or a blend in between (on a logarithmic scale).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class CanvasScaler : public MonoBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  float ComputeScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine::ui
