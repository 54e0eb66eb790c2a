// What a pointer handler is told about the pointer (the mouse, with one set
// per button, or a finger). Positions are screen pixels. The object pointers
// are valid during the call; do not keep them.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

enum class InputButton { Left, Right, Middle };

class PointerEventData {
 public:
  // Mouse buttons -1 (left), -2 (right), -3 (middle); a touch's finger id.
  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;

  GameObject* pointerEnter = nullptr;     // what the pointer is over
  GameObject* pointerPress = nullptr;     // the handler the press went to
  GameObject* rawPointerPress = nullptr;  // the object hit by the press
  GameObject* pointerDrag = nullptr;      // the drag handler of the press
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool eligibleForClick = false;
  bool dragging = false;
  // A handler may clear it (on pointer down) to get drag events from the first move.
  bool useDragThreshold = true;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace engine::ui
