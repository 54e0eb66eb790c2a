// Where input comes from: the window (or a test) reports device events here.
// They take effect in the Input phase of the next frame.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputFeed {
 public:
  static void MouseMove(Vector2 position);
  static void MouseButton(int button, bool down);
  static void Scroll(Vector2 delta);
  static void Key(KeyCode key, bool down);
  static void TouchBegin(int fingerId, Vector2 position);
  static void TouchMove(int fingerId, Vector2 position);
  static void TouchEnd(int fingerId, Vector2 position);
  // Typed text, UTF-8; "\b" is a backspace, "\n" Return.
  static void Text(std::string_view utf8);
};

}  // namespace engine
