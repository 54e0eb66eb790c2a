// Routines: coroutines run for a component, in the manner of its timed
// behaviours (walks, fuses, fades). A Routine is lazy; StartRoutine(owner, r)
// runs its first segment synchronously and the main loop resumes it after
// each wait. Inside a routine, await WaitForSeconds (scaled), WaitForSecondsRealtime,
// NextFrame, WaitUntil (or the task waits) and other routines: a nested routine runs its
// first segment at once and its caller goes on when it ends; an exception
// from it reaches the caller's await. An exception that leaves a started
// routine is written to the console with the owner as context.
//
// A stopped routine never resumes: its frame is freed, nested ones with it.
// A routine that stops itself (or whose owner it disables) is freed when it
// next suspends. Routines stop when their owner is disabled or destroyed,
// and are freed without resuming when the Application goes.
#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/AsyncFrame.h"
#include "engine/async/LoopAwaiter.h"

namespace engine {

class Component;

namespace detail {
struct RoutineRecord;
class RoutineRunner;
}  // namespace detail

template <class A>
concept RoutineAwaitable = std::remove_cvref_t<A>::kRoutineAwaitable;

class Routine {
 public:
  class promise_type final : public detail::AsyncFrame {
   public:
    Routine get_return_object() noexcept { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        // A nested routine hands control back to its caller; a started one
        // waits for the runner to free it.
        if (auto c = std::exchange(h.promise().continuation_, {})) return c;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    template <class A>
    A&& await_transform(A&& awaitable) {
      static_assert(RoutineAwaitable<A>, "A routine awaits routine waits and other routines only");
      return std::forward<A>(awaitable);
    }

    void Resume(std::coroutine_handle<> h) override;
    void Abandon() override;

   private:
    friend class Routine;
    friend class detail::RoutineRunner;
    detail::RoutineRecord* record_ = nullptr;
    std::coroutine_handle<> continuation_;
    std::exception_ptr error_;  // a nested routine's, for its caller
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (h_) h_.destroy();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }

  struct Awaiter {
    std::coroutine_handle<promise_type> child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
      child.promise().record_ = caller.promise().record_;
      child.promise().continuation_ = caller;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().error_) std::rethrow_exception(child.promise().error_);
    }
  };
  Awaiter operator co_await() const noexcept { return {h_}; }

  static constexpr bool kRoutineAwaitable = true;

 private:
  friend class detail::RoutineRunner;
  explicit Routine(std::coroutine_handle<promise_type> h) noexcept : h_(h) {}

  std::coroutine_handle<promise_type> h_;
};

// Names a started routine; it goes on naming it (as not running) after the
// routine ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

 private:
  friend class detail::RoutineRunner;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineRecord> record) : record_(std::move(record)) {}
  std::weak_ptr<detail::RoutineRecord> record_;
};

// Refused (logged, the routine freed unrun) when the owner is not active and enabled.
RoutineHandle StartRoutine(Component* owner, Routine routine);
void StopRoutine(Component* owner, const RoutineHandle& handle);
void StopAllRoutines(Component* owner);

}  // namespace engine
