/*
 * Builds the main loop's waits and ties them to cancellation. The factories only choose a kind and
 * its arguments; on suspension Begin turns those into a deadline where the kind has one, links the
 * awaiter into the loop's list and registers on the token. From there either the loop finds it due
 * or OnCanceled ends it early with an exception.
 */
#include "engine/async/LoopAwaiter.h"

#include <algorithm>

#include "engine/async/MainLoop.h"
#include "engine/core/Clock.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"

namespace engine {

// Negative waits count as zero: Frames(-3) is already due in the frame it begins.
LoopAwaiter::LoopAwaiter(WaitKind kind, CancellationToken token, int frames, double seconds,
                         std::function<bool()> predicate, bool expect)
    : waitKind_(kind), frames_(std::max(frames, 0)), seconds_(std::max(seconds, 0.0)), token_(std::move(token)) {
  if (kind == WaitKind::Predicate) {
    if (!predicate) throw ArgumentError("WaitUntil / WaitWhile needs a predicate");
    predicate_ = std::make_shared<const std::function<bool()>>(std::move(predicate));
    expect_ = expect;
  }
}

LoopAwaiter LoopAwaiter::Frames(int frames, CancellationToken token) {
  return LoopAwaiter(WaitKind::Frames, std::move(token), frames, 0, {}, true);
}

LoopAwaiter LoopAwaiter::EndOfFrame(CancellationToken token) {
  return LoopAwaiter(WaitKind::EndOfFrame, std::move(token), 0, 0, {}, true);
}

LoopAwaiter LoopAwaiter::Seconds(WaitKind clock, double seconds, CancellationToken token) {
  return LoopAwaiter(clock, std::move(token), 0, seconds, {}, true);
}

LoopAwaiter LoopAwaiter::Until(std::function<bool()> predicate, bool expect, CancellationToken token) {
  return LoopAwaiter(WaitKind::Predicate, std::move(token), 0, 0, std::move(predicate), expect);
}

void LoopAwaiter::Begin() {
  MainLoop& loop = MainLoop::Current();
  switch (waitKind_) {
    case WaitKind::Frames:
      // With frames_ at 1, a wait begun in frame 10 is due in frame 11.
      dueFrame_ = Time::frameCount() + frames_;
      break;
    case WaitKind::ScaledTime:
      dueTime_ = Time::timeAsDouble() + seconds_;
      break;
    case WaitKind::RealTime:
      dueTime_ = Clock::Current().RealSeconds() + seconds_;
      break;
    default:
      break;
  }
  // Linked before registering, because OnCanceled ignores an awaiter that is in no list. The
  // callback keeps a raw this, so the awaiter must not move while registered.
  Link(loop, waitKind_);
  registration_ = token_.Register([this] { OnCanceled(); });
}

void LoopAwaiter::OnCanceled() {
  if (!linked()) return;
  // MainLoop::Due reads the flag after the predicate returns and ends the wait as cancelled
  // whatever the result; an exception from the predicate wins over it.
  if (polling()) {
    // Its own predicate cancelled it: the loop finishes the poll first.
    canceledInPoll_ = true;
    return;
  }
  // Stored before waking, since await_resume rethrows it when the coroutine goes on.
  error_ = std::make_exception_ptr(OperationCanceledException());
  Wake();
}

LoopAwaiter Delay(float seconds, CancellationToken token) {
  return LoopAwaiter::Seconds(WaitKind::ScaledTime, seconds, std::move(token));
}

LoopAwaiter DelayRealtime(int milliseconds, CancellationToken token) {
  // Dividing by 1000.0 keeps the fraction: 250 gives 0.25 seconds, where integer division would
  // give 0.
  return LoopAwaiter::Seconds(WaitKind::RealTime, milliseconds / 1000.0, std::move(token));
}

LoopAwaiter DelayFrame(int frames, CancellationToken token) { return LoopAwaiter::Frames(frames, std::move(token)); }

LoopAwaiter Yield(CancellationToken token) { return LoopAwaiter::Frames(1, std::move(token)); }

LoopAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token) {
  return LoopAwaiter::Until(std::move(predicate), true, std::move(token));
}

LoopAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token) {
  return LoopAwaiter::Until(std::move(predicate), false, std::move(token));
}

LoopAwaiter WaitForEndOfFrame(CancellationToken token) { return LoopAwaiter::EndOfFrame(std::move(token)); }

LoopAwaiter WaitForSeconds(float seconds) { return LoopAwaiter::Seconds(WaitKind::ScaledTime, seconds, {}); }

LoopAwaiter WaitForSecondsRealtime(float seconds) { return LoopAwaiter::Seconds(WaitKind::RealTime, seconds, {}); }

LoopAwaiter NextFrame() { return LoopAwaiter::Frames(1, {}); }

}  // namespace engine
