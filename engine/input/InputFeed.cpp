/*
 * Hands each reported device event to the InputState of the current Application, which holds it
 * back. Nothing read through Input changes at the call itself. Events must be fed in the order
 * they happened, since they are later replayed in that order.
 */
#include "engine/input/InputFeed.h"

#include "engine/input/InputState.h"

namespace engine {

void InputFeed::MouseMove(Vector2 position) { InputState::Get().QueueMouseMove(position); }
void InputFeed::MouseButton(int button, bool down) { InputState::Get().QueueMouseButton(button, down); }
void InputFeed::Scroll(Vector2 delta) { InputState::Get().QueueScroll(delta); }
void InputFeed::Key(KeyCode key, bool down) { InputState::Get().QueueKey(key, down); }
void InputFeed::TouchBegin(int fingerId, Vector2 position) { InputState::Get().QueueTouchBegin(fingerId, position); }
void InputFeed::TouchMove(int fingerId, Vector2 position) { InputState::Get().QueueTouchMove(fingerId, position); }
void InputFeed::TouchEnd(int fingerId, Vector2 position) { InputState::Get().QueueTouchEnd(fingerId, position); }
void InputFeed::Text(std::string_view utf8) { InputState::Get().QueueText(utf8); }

}  // namespace engine
