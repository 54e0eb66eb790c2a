// Input as game code reads it: this frame's touches, mouse and keys of the
// current Application (see InputState for when fed events take effect).
// Mouse buttons: 0 left, 1 right, 2 middle; positions are screen pixels,
// origin bottom-left.
#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  static int touchCount();
  // Throws ArgumentError when i is not below touchCount().
  static Touch GetTouch(int i);

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // A key or a mouse button is held.
  static bool anyKey();
  // The text typed for this frame ("\b" a backspace, "\n" Return).
  static std::string inputString();
};

}  // namespace engine
