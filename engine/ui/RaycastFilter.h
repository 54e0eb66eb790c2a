// A per-graphic ray-cast filter: a component on a graphic's object that
// implements it decides, point by point, whether that graphic takes the
// pointer there. A graphic whose rect holds the point is hit only when every
// active, enabled filter on its object says valid; the pointer then goes on
// to whatever lies beneath. Both the event system's hits and its
// pointer-over-UI test ask the filters.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  // `screenPoint` in pixels, origin bottom-left. `eventCamera` is the camera
  // a world-space canvas is seen through, nullptr for a screen-space one.
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) = 0;
};

// Engine use: whether the filters on the graphic's object let it take the point.
class Graphic;
bool PassesRaycastFilters(const Graphic& graphic, Vector2 screenPoint);

}  // namespace engine::ui
