// Engine use: every drawable UI graphic in draw order (world-space canvases
// before screen-space ones; then canvas sortingOrder, scene, the order
// canvases were made; inside a canvas hierarchy order), with
// what the canvas groups above it make of it.
// Walking also brings every rect of the visited canvases up to date.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

struct GraphicEntry {
  Graphic* graphic;
  RectTransform* rect;
  Canvas* canvas;  // the root canvas
  float alpha;     // canvas groups' combined alpha
  bool blocksRaycasts;
  // The nearest RectMask's rect above it: nothing outside it is drawn or hit.
  const RectTransform* clip = nullptr;
};

std::vector<GraphicEntry> CollectGraphics();

// The rect's corners on the screen (bottom-left, top-left, top-right,
// bottom-right): its world corners as they stand for a screen-space root, seen
// through the main camera for a world-space one. False when they cannot be
// seen: no main camera, or a corner before the camera's near plane.
bool ScreenCorners(const RectTransform& rect, const Canvas* root, Vector2 (&corners)[4]);

// The point lies inside the rect's screen quad (edges included).
bool ScreenQuadContains(const RectTransform& rect, Vector2 point, const Canvas* root = nullptr);

}  // namespace engine::ui
