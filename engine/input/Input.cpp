/*
 * Answers each query by forwarding it to the InputState of the current Application and keeps
 * nothing itself. The answers therefore change when that service applies its queued events, or
 * when another Application becomes current.
 */
#include "engine/input/Input.h"

#include "engine/core/Errors.h"
#include "engine/input/InputState.h"

namespace engine {

int Input::touchCount() { return static_cast<int>(InputState::Get().touches().size()); }

// The index is a place in this frame's list, not a finger id: with fingers 7 and 9 put down in
// that order, GetTouch(1) returns finger 9.
Touch Input::GetTouch(int i) {
  auto& t = InputState::Get().touches();
  if (i < 0 || i >= static_cast<int>(t.size())) throw ArgumentError("Input.GetTouch: index out of range");
  return t[static_cast<size_t>(i)];
}

bool Input::GetMouseButton(int button) { return InputState::Get().mouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return InputState::Get().mouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return InputState::Get().mouseButtonUp(button); }
Vector3 Input::mousePosition() { return Vector3(InputState::Get().mousePosition()); }
Vector2 Input::mouseScrollDelta() { return InputState::Get().mouseScrollDelta(); }
bool Input::GetKey(KeyCode key) { return InputState::Get().key(key); }
bool Input::GetKeyDown(KeyCode key) { return InputState::Get().keyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return InputState::Get().keyUp(key); }
bool Input::anyKey() { return InputState::Get().anyKey(); }
std::string Input::inputString() { return InputState::Get().inputString(); }

}  // namespace engine
