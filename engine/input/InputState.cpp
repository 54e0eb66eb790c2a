/*
 * Collects fed events in a queue and typed text in a buffer, then turns both into one frame's
 * state when the Input phase hook runs ApplyQueued. That call first clears what lasts a single
 * frame, then replays the queue in order, and finally rebuilds the touch list from the tracked
 * fingers. Touch events that cannot take effect yet go back into the queue for the next frame.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

InputState::InputState() : app_(&Application::Current()) {
  hook_ = app_->AddFrameHook(FramePhase::Input, [this] { ApplyQueued(); });
}

InputState::~InputState() = default;

InputState& InputState::Get() { return Application::Current().Service<InputState>(); }

void InputState::QueueMouseMove(Vector2 position) { queue_.push_back({Kind::MouseMove, 0, false, position}); }
void InputState::QueueMouseButton(int button, bool down) { queue_.push_back({Kind::MouseButton, button, down, {}}); }
void InputState::QueueScroll(Vector2 delta) { queue_.push_back({Kind::Scroll, 0, false, delta}); }
void InputState::QueueKey(KeyCode key, bool down) { queue_.push_back({Kind::Key, static_cast<int>(key), down, {}}); }
void InputState::QueueTouchBegin(int fingerId, Vector2 position) {
  queue_.push_back({Kind::TouchBegin, fingerId, true, position});
}
void InputState::QueueTouchMove(int fingerId, Vector2 position) {
  queue_.push_back({Kind::TouchMove, fingerId, true, position});
}
void InputState::QueueTouchEnd(int fingerId, Vector2 position) {
  queue_.push_back({Kind::TouchEnd, fingerId, false, position});
}

void InputState::QueueText(std::string_view utf8) { pendingText_.append(utf8); }

bool InputState::anyKey() const {
  for (auto& k : keys_)
    if (k.held) return true;
  for (auto& b : mouse_)
    if (b.held) return true;
  return false;
}

void InputState::Press(ButtonState& s, bool down) {
  // Repeated presses (key repeat) or a release without a press change nothing.
  if (down && !s.held) {
    s.held = true;
    s.down = true;
  } else if (!down && s.held) {
    s.held = false;
    s.up = true;
  }
}

InputState::Finger* InputState::FindFinger(int id) {
  for (auto& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

bool InputState::ApplyTouch(const Pending& e) {
  Finger* f = FindFinger(e.code);
  switch (e.kind) {
    case Kind::TouchBegin:
      if (!f) {
        fingers_.push_back({e.code, e.value, e.value, TouchPhase::Began});
        return true;
      }
      // The same finger lifted this frame: its new touch starts next frame.
      if (f->phase == TouchPhase::Ended) return false;
      // A begin for a finger that is already down counts as a move.
      [[fallthrough]];
    case Kind::TouchMove:
      if (!f || f->phase == TouchPhase::Ended) return true;
      // Began stays Began even when moves follow in the same batch, and a move to the same
      // position leaves the finger Stationary.
      if (f->phase == TouchPhase::Stationary && !(e.value == f->position)) f->phase = TouchPhase::Moved;
      f->position = e.value;
      return true;
    case Kind::TouchEnd:
      if (!f || f->phase == TouchPhase::Ended) return true;
      // A touch shows Began for one frame before it can end, so no tap is lost.
      if (f->phase == TouchPhase::Began) return false;
      f->position = e.value;
      f->phase = TouchPhase::Ended;
      return true;
    default:
      return true;
  }
}

void InputState::ApplyQueued() {
  // A second run in the same frame would wipe the down and up flags before game code had read
  // them.
  if (appliedFrame_ == Time::frameCount()) return;
  appliedFrame_ = Time::frameCount();

  for (auto& s : mouse_) s.down = s.up = false;
  for (auto& s : keys_) s.down = s.up = false;
  scroll_ = {};
  inputString_ = std::move(pendingText_);
  // A moved-from string has unspecified content, so it is emptied explicitly.
  pendingText_.clear();
  textInputRequested_ = false;
  std::erase_if(fingers_,
                [](const Finger& f) { return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled; });
  for (auto& f : fingers_) {
    f.previous = f.position;
    f.phase = TouchPhase::Stationary;
  }

  std::vector<Pending> events;
  // Emptying queue_ first lets the loop put waiting events back without growing the vector it
  // walks.
  events.swap(queue_);
  std::vector<int> waiting;  // fingers whose events wait for the next frame, in order
  for (const Pending& e : events) {
    switch (e.kind) {
      case Kind::MouseMove:
        mousePosition_ = e.value;
        mouseSeen_ = true;
        break;
      case Kind::MouseButton:
        mouseSeen_ = true;
        if (Valid(e.code)) Press(mouse_[static_cast<size_t>(e.code)], e.down);
        break;
      case Kind::Scroll:
        scroll_ += e.value;
        break;
      case Kind::Key:
        if (Valid(static_cast<KeyCode>(e.code))) Press(keys_[static_cast<size_t>(e.code)], e.down);
        break;
      default:
        // Once one event of a finger waits, its later ones wait too, or they would overtake it.
        // With begin, end, begin of one finger in a single batch, the first frame applies the
        // begin, the second the end and the third the new begin.
        if (std::find(waiting.begin(), waiting.end(), e.code) != waiting.end() || !ApplyTouch(e)) {
          queue_.push_back(e);
          waiting.push_back(e.code);
        }
        break;
    }
  }

  touches_.clear();
  for (auto& f : fingers_) {
    // A new finger reports no movement: begun at x 10 and moved to x 14 in one batch, it shows
    // position 14 and delta 0.
    Vector2 delta = f.phase == TouchPhase::Began ? Vector2{} : f.position - f.previous;
    touches_.push_back({f.id, f.position, delta, f.phase});
  }
}

}  // namespace engine
