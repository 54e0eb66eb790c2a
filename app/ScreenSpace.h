// The one place where the engine's screen (pixels, origin bottom-left, y up)
// meets SDL's (origin top-left, y down). The engine's screen is the
// renderer's drawable; window points (mouse) are scaled to it on HiDPI
// screens.
#pragma once

#include "engine/core/Math.h"

namespace app {

struct ScreenSpace {
  // The drawable, in pixels.
  int width = 1;
  int height = 1;
  // Drawable pixels per window point.
  float scaleX = 1;
  float scaleY = 1;

  // A position on the screen (continuous) to SDL render coordinates.
  engine::Vector2 ToRender(engine::Vector2 p) const { return {p.x, static_cast<float>(height) - p.y}; }
  // A pixel's index (mouse positions): SDL's row 0 is the engine's row height-1.
  engine::Vector2 FromWindowPixel(float x, float y) const {
    return {x * scaleX, static_cast<float>(height) - 1.0f - y * scaleY};
  }
  // Touch positions come as fractions of the window.
  engine::Vector2 FromNormalized(float x, float y) const {
    return {x * static_cast<float>(width), (1.0f - y) * static_cast<float>(height)};
  }
};

}  // namespace app
