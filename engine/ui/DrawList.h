// What the window draws of the UI, so that it needs none of the UI classes:
// the visible graphics (active, enabled, not faded out to alpha 0) in draw
// order, first drawn first, with their place in screen pixels and their
// colour with the canvas groups' alpha applied. World-space canvases come
// first, their corners seen through the main camera (none without one, or
// when a corner lies before its near plane).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

struct UIDrawItem {
  enum class Kind { Image, Text };

  Kind kind = Kind::Image;
  const Graphic* graphic = nullptr;
  // Corners bottom-left, top-left, top-right, bottom-right, and their bounds
  // (an image keeping its sprite's aspect is already fitted). Under a
  // perspective camera a world-space quad need not be a parallelogram.
  std::array<Vector2, 4> corners{};
  // From a world-space canvas: the same corners in the world.
  bool worldSpace = false;
  std::array<Vector3, 4> worldCorners{};
  Rect screenRect;
  Color color;
  int canvasSortingOrder = 0;
  // Under a RectMask: only the part inside clipRect (screen pixels) shows.
  bool clipped = false;
  Rect clipRect;

  // Images: the sprite's name (empty: a plain rectangle) and the fill.
  std::string spriteName;
  std::string imagePath;
  Image::Type imageType = Image::Type::Simple;
  Image::FillMethod fillMethod = Image::FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  // Drawn as its luminance grey, sprite and colour (the grey-scale material).
  bool grayScale = false;

  // Texts: the string, its size in screen pixels and its alignment.
  std::string text;
  float fontSize = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

std::vector<UIDrawItem> CollectDrawList();

}  // namespace engine::ui
