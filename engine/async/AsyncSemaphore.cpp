/*
 * Hands out permits and keeps the waits that found none in a queue of raw pointers. WaitAsync
 * answers at once where it can; otherwise the Wait coroutine holds a SemaphoreWaiter in its frame,
 * which links itself to the main loop and joins the queue in the shared state. A grant, a
 * disposal, a cancellation or the time-out wakes it, and await_resume turns the outcome into a
 * result. A waiter must leave the queue before its frame is freed; queued_ tracks this.
 */
#include "engine/async/AsyncSemaphore.h"

#include <algorithm>
#include <exception>

#include "engine/async/MainLoop.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Errors.h"

namespace engine {

namespace detail {

void SemaphoreWaiter::Begin() {
  // Linked first: without a loop for its time-out the wait fails before it queues.
  if (timeout_ >= 0) {
    MainLoop& loop = MainLoop::Current();
    dueTime_ = Clock::Current().RealSeconds() + timeout_ / 1000.0;
    Link(loop, WaitKind::RealTime);
  } else if (Application* app = Application::TryCurrent()) {
    Link(app->Service<MainLoop>(), WaitKind::Parked);
  }
  state_->waiters.push_back(this);
  queued_ = true;
  if (token_.CanBeCanceled()) registration_ = token_.Register([this] { OnCanceled(); });
}

bool SemaphoreWaiter::await_resume() {
  registration_.Dispose();
  // After a time-out the waiter is still queued, so it is taken out here, and granted_, still
  // false, becomes the answer.
  Leave();
  if (error_) std::rethrow_exception(error_);
  return granted_;
}

void SemaphoreWaiter::Grant() {
  // The caller has already popped this waiter, so only the flag is cleared. Wake comes last, as it
  // may run the coroutine on and free this object.
  queued_ = false;
  granted_ = true;
  Wake();
}

void SemaphoreWaiter::Dispose() {
  queued_ = false;
  error_ = std::make_exception_ptr(OperationCanceledException());
  Wake();
}

void SemaphoreWaiter::OnCanceled() {
  // A wait already granted ignores the cancellation, so its permit is not lost.
  if (!queued_) return;
  Leave();
  error_ = std::make_exception_ptr(OperationCanceledException());
  Wake();
}

void SemaphoreWaiter::Leave() {
  if (!queued_) return;
  queued_ = false;
  auto& q = state_->waiters;
  q.erase(std::remove(q.begin(), q.end(), this), q.end());
}

void SemaphoreWaiter::Detach() {
  registration_.Dispose();
  Leave();
}

}  // namespace detail

AsyncSemaphore::AsyncSemaphore(int initialCount, int maxCount) : state_(std::make_shared<detail::SemaphoreState>()) {
  if (maxCount < 1) throw ArgumentError("AsyncSemaphore: maxCount must be at least 1");
  if (initialCount < 0 || initialCount > maxCount)
    throw ArgumentError("AsyncSemaphore: initialCount must lie between 0 and maxCount");
  state_->count = initialCount;
  state_->maxCount = maxCount;
}

AsyncSemaphore::~AsyncSemaphore() {
  state_->disposed = true;
  // Each Abandon takes its wait out of the queue (and frees its frame).
  while (!state_->waiters.empty()) state_->waiters.front()->Abandon();
}

Task<bool> AsyncSemaphore::WaitAsync(int timeoutMilliseconds, CancellationToken token) {
  if (timeoutMilliseconds < -1) throw ArgumentError("AsyncSemaphore: the time-out is -1 (none) or milliseconds");
  if (state_->disposed || token.IsCancellationRequested()) return Task<bool>::FromCanceled();
  if (state_->count > 0) {
    --state_->count;
    return Task<bool>::FromResult(true);
  }
  if (timeoutMilliseconds == 0) return Task<bool>::FromResult(false);
  return Wait(state_, timeoutMilliseconds, std::move(token));
}

// Static, with the state taken by value: the copy in the coroutine frame keeps alive what the
// waiter's raw pointer refers to.
Task<bool> AsyncSemaphore::Wait(std::shared_ptr<detail::SemaphoreState> state, int timeoutMilliseconds,
                                CancellationToken token) {
  co_return co_await detail::SemaphoreWaiter(state.get(), timeoutMilliseconds, std::move(token));
}

void AsyncSemaphore::Release() {
  auto& s = *state_;
  if (s.disposed) return;
  if (!s.waiters.empty()) {
    // Handed over without raising the count, so code running meanwhile cannot take this permit.
    detail::SemaphoreWaiter* oldest = s.waiters.front();
    s.waiters.pop_front();
    oldest->Grant();
    return;
  }
  if (s.count >= s.maxCount) throw InvalidOperationError("AsyncSemaphore: released past its maximum count");
  ++s.count;
}

void AsyncSemaphore::Dispose() {
  auto keep = state_;  // a woken wait may drop the semaphore's owner
  if (keep->disposed) return;
  // Set before waking, so code that waits again is refused instead of joining the queue being
  // emptied.
  keep->disposed = true;
  // One at a time: waking one may end others, which leave the queue themselves.
  while (!keep->waiters.empty()) {
    detail::SemaphoreWaiter* w = keep->waiters.front();
    keep->waiters.pop_front();
    w->Dispose();
  }
}

}  // namespace engine
