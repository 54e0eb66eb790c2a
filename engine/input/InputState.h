// The input of one Application: events fed by the window or by tests queue
// up, and in the Input phase of the next frame they become that frame's state
// (held, pressed this frame, released this frame, touches). A press and a
// release fed between two frames give both Down and Up in the frame that
// applies them. Game code reads it through the Input facade.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputState : public ApplicationService {
 public:
  static constexpr int kMouseButtons = 3;

  InputState();
  ~InputState() override;

  static InputState& Get();

  // Feeding (queued until the next frame's Input phase).
  void QueueMouseMove(Vector2 position);
  void QueueMouseButton(int button, bool down);
  void QueueScroll(Vector2 delta);
  void QueueKey(KeyCode key, bool down);
  void QueueTouchBegin(int fingerId, Vector2 position);
  void QueueTouchMove(int fingerId, Vector2 position);
  void QueueTouchEnd(int fingerId, Vector2 position);
  // Typed text, UTF-8, in the order typed: "\b" stands for a backspace and
  // "\n" for Return, as in inputString().
  void QueueText(std::string_view utf8);

  // Makes the queued events this frame's state; runs once per frame.
  void ApplyQueued();

  // This frame's state.
  bool mouseButton(int b) const { return Valid(b) && mouse_[b].held; }
  bool mouseButtonDown(int b) const { return Valid(b) && mouse_[b].down; }
  bool mouseButtonUp(int b) const { return Valid(b) && mouse_[b].up; }
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseScrollDelta() const { return scroll_; }
  // True once any mouse event has been applied (a touch-only device has none).
  bool mouseSeen() const { return mouseSeen_; }
  bool key(KeyCode k) const { return Valid(k) && keys_[Index(k)].held; }
  bool keyDown(KeyCode k) const { return Valid(k) && keys_[Index(k)].down; }
  bool keyUp(KeyCode k) const { return Valid(k) && keys_[Index(k)].up; }
  bool anyKey() const;
  const std::vector<Touch>& touches() const { return touches_; }
  // The text typed for this frame ("\b" a backspace, "\n" Return), in order.
  const std::string& inputString() const { return inputString_; }

  // A focused text field asks for typed text each frame (Update); the window
  // keeps its text input on while the last frame asked. Cleared as each
  // frame's input is applied.
  void RequestTextInput() { textInputRequested_ = true; }
  bool textInputRequested() const { return textInputRequested_; }

 private:
  enum class Kind : uint8_t { MouseMove, MouseButton, Scroll, Key, TouchBegin, TouchMove, TouchEnd };
  struct Pending {
    Kind kind;
    int code;  // button, key or finger id
    bool down;
    Vector2 value;
  };
  struct ButtonState {
    bool held = false, down = false, up = false;
  };
  struct Finger {
    int id;
    Vector2 position;
    Vector2 previous;  // position at the start of this frame
    TouchPhase phase;
  };

  static bool Valid(int b) { return b >= 0 && b < kMouseButtons; }
  static bool Valid(KeyCode k) { return Index(k) > 0 && Index(k) < Index(KeyCode::Count); }
  static int Index(KeyCode k) { return static_cast<int>(k); }
  static void Press(ButtonState& s, bool down);
  Finger* FindFinger(int id);
  // False when the event has to wait for the next frame.
  bool ApplyTouch(const Pending& e);

  Application* app_;
  Subscription hook_;
  int64_t appliedFrame_ = -1;
  std::vector<Pending> queue_;
  std::array<ButtonState, kMouseButtons> mouse_{};
  std::array<ButtonState, static_cast<size_t>(KeyCode::Count)> keys_{};
  Vector2 mousePosition_;
  Vector2 scroll_;
  bool mouseSeen_ = false;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::string pendingText_;
  std::string inputString_;
  bool textInputRequested_ = false;
};

}  // namespace engine
