/*
 * Turns the screen size into a canvas's scale factor.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  // With a width ratio of 2, a height ratio of 0.5 and a match of 0.5, the logs 1 and -1 blend to
  // 0, a scale of 1.
  return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

}  // namespace engine::ui
