// The awaitables the main loop wakes: frame waits, delays in scaled or real
// time and polled predicates, each optionally tied to a cancellation token.
// They work in tasks and in routines alike. None of them resumes inline: the
// earliest is the next Tasks phase (a zero delay included), or for
// WaitForEndOfFrame the frame's EndOfFrame phase. Cancelling the
// token resumes the await at once, inside Cancel(), with
// OperationCanceledException; an already cancelled token throws it without
// suspending. A predicate that throws fails the await with its exception.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/async/CancellationToken.h"
#include "engine/async/WaitNode.h"

namespace engine {

class LoopAwaiter final : public WaitNode {
 public:
  static LoopAwaiter Frames(int frames, CancellationToken token);
  static LoopAwaiter EndOfFrame(CancellationToken token);
  static LoopAwaiter Seconds(WaitKind clock, double seconds, CancellationToken token);
  static LoopAwaiter Until(std::function<bool()> predicate, bool expect, CancellationToken token);

  bool await_ready() {
    canceledBefore_ = token_.IsCancellationRequested();
    return canceledBefore_;
  }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Hold(h);
    Begin();
  }
  void await_resume() const {
    if (error_) std::rethrow_exception(error_);
    if (canceledBefore_) throw OperationCanceledException();
  }

  static constexpr bool kRoutineAwaitable = true;

 private:
  LoopAwaiter(WaitKind kind, CancellationToken token, int frames, double seconds, std::function<bool()> predicate,
              bool expect);
  void Begin();
  void Detach() override { registration_.Dispose(); }
  void OnCanceled();

  WaitKind waitKind_;
  int frames_ = 0;
  double seconds_ = 0;
  CancellationToken token_;
  CancellationTokenRegistration registration_;
  bool canceledBefore_ = false;
};

// Tasks.
LoopAwaiter Delay(float seconds, CancellationToken token = {});  // scaled game seconds
LoopAwaiter DelayRealtime(int milliseconds, CancellationToken token = {});
LoopAwaiter DelayFrame(int frames = 1, CancellationToken token = {});
LoopAwaiter Yield(CancellationToken token = {});  // the next frame
LoopAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
LoopAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
// The end of the current frame (its EndOfFrame phase, after the destroys); a
// wait begun in that phase, or between frames, waits for the next frame's end.
LoopAwaiter WaitForEndOfFrame(CancellationToken token = {});

// Routines (the same waits, under the names routines use).
LoopAwaiter WaitForSeconds(float seconds);
LoopAwaiter WaitForSecondsRealtime(float seconds);
LoopAwaiter NextFrame();

}  // namespace engine
