// The common base of the engine's coroutine promises (tasks and routines).
// Waits resume a frame through Resume(), so that a routine can check whether
// it was stopped meanwhile, and tell it through Abandon() that the wait it is
// suspended on will never end (the loop or the completion source went away):
// the frame is then freed without being resumed, by whoever owns it.
#pragma once

#include <concepts>
#include <coroutine>

namespace engine::detail {

class AsyncFrame {
 public:
  virtual void Resume(std::coroutine_handle<> handle) { handle.resume(); }
  // May free this frame (and, through it, others): callers touch nothing
  // of the frame afterwards.
  virtual void Abandon() = 0;

 protected:
  AsyncFrame() = default;
  AsyncFrame(const AsyncFrame&) = delete;
  AsyncFrame& operator=(const AsyncFrame&) = delete;
  virtual ~AsyncFrame() = default;
};

// The engine frame behind a coroutine handle, or nullptr for a foreign coroutine.
template <class P>
AsyncFrame* FrameOf(std::coroutine_handle<P> h) {
  if constexpr (std::derived_from<P, AsyncFrame>)
    return &h.promise();
  else
    return nullptr;
}

}  // namespace engine::detail
