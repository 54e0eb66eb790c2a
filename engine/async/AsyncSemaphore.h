// A counting semaphore for tasks on the main thread: WaitAsync takes a
// permit, Release gives one back. Used where work must go one (or n) at a
// time across awaits, such as an object pool's fetches.
//
//   if (!co_await permits.WaitAsync(5000, token)) ...   // timed out
//   ...
//   permits.Release();
//
// - A free permit is taken at once, without suspending. Otherwise the wait
//   queues up; Release hands its permit straight to the oldest waiter,
//   resumed inside the Release call (first come, first served), and only
//   raises the count when nobody waits. The count never exceeds maxCount:
//   releasing past it throws InvalidOperationError.
// - A time-out (milliseconds, -1 for none) runs on real time, like
//   DelayRealtime: the main loop ends the wait with false once it is due.
//   A time-out of 0 only tries. A wait with a time-out needs a running
//   Application.
// - Cancelling the token ends the wait at once with OperationCanceledException
//   (a token already cancelled fails the wait without taking a permit).
// - Dispose() ends every pending wait with OperationCanceledException; later
//   waits fail the same way, and Release, Dispose and CurrentCount stay safe.
//   Destroying the semaphore instead frees pending waits without resuming
//   them (as when a completion source goes unset), so no code runs on into
//   an owner that is being destroyed.
#pragma once

#include <coroutine>
#include <deque>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/WaitNode.h"

namespace engine {

namespace detail {

class SemaphoreWaiter;

struct SemaphoreState {
  int count = 0;
  int maxCount = 1;
  bool disposed = false;
  std::deque<SemaphoreWaiter*> waiters;  // oldest first
};

// One queued wait: parked on the main loop (as a real-time delay when it has
// a time-out) so that the loop's teardown frees it.
class SemaphoreWaiter final : public WaitNode {
 public:
  SemaphoreWaiter(SemaphoreState* state, int timeoutMilliseconds, CancellationToken token)
      : state_(state), timeout_(timeoutMilliseconds), token_(std::move(token)) {}
  ~SemaphoreWaiter() override { Detach(); }

  bool await_ready() const { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Hold(h);
    Begin();
  }
  // true: the permit was handed over; false: timed out.
  bool await_resume();

  // From the semaphore: the permit is this wait's / the semaphore was disposed.
  void Grant();
  void Dispose();

 private:
  void Begin();
  void Detach() override;
  void Leave();
  void OnCanceled();

  SemaphoreState* state_;
  int timeout_;
  CancellationToken token_;
  CancellationTokenRegistration registration_;
  bool queued_ = false;
  bool granted_ = false;
};

}  // namespace detail

class AsyncSemaphore {
 public:
  // initialCount permits free now, at most maxCount (ArgumentError otherwise).
  explicit AsyncSemaphore(int initialCount, int maxCount = 1);
  ~AsyncSemaphore();
  AsyncSemaphore(const AsyncSemaphore&) = delete;
  AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

  int CurrentCount() const { return state_->count; }
  int MaxCount() const { return state_->maxCount; }
  bool IsDisposed() const { return state_->disposed; }

  Task<bool> WaitAsync(int timeoutMilliseconds = -1, CancellationToken token = {});
  void Release();
  void Dispose();

 private:
  static Task<bool> Wait(std::shared_ptr<detail::SemaphoreState> state, int timeoutMilliseconds,
                         CancellationToken token);

  // Shared with the waits, which may outlive the semaphore by a moment.
  std::shared_ptr<detail::SemaphoreState> state_;
};

}  // namespace engine
