// Task<T>: an eager C++20 coroutine (its body runs synchronously until its
// first suspension). `co_await task` gives its result or rethrows its
// exception; a task that completes resumes its awaiter synchronously, at the
// point of completion. A task may be awaited by one coroutine at a time.
//
// The Task object is a move-only handle. Dropping it (or calling Forget())
// while the task runs lets it run on, detached, to its end. A failure that
// nobody observes (by awaiting or GetResult) is written with
// Debug::LogException; OperationCanceledException counts as cancellation and
// is never logged.
//
// If what a task waits on goes away without finishing (the loop is torn
// down, a completion source is dropped unset) the task is abandoned: its
// frame is freed without resuming, along with the frames awaiting it, once
// nothing holds them.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/AsyncFrame.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Errors.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

// Writes a failure nobody will see otherwise (never a cancellation).
void ReportUnobserved(std::exception_ptr error);
bool IsCancellation(std::exception_ptr error);

class TaskPromiseBase : public AsyncFrame {
 public:
  enum class Status : uint8_t { Running, Succeeded, Faulted, Canceled };

  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      return h.promise().Finished();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept {
    error_ = std::current_exception();
    status_ = IsCancellation(error_) ? Status::Canceled : Status::Faulted;
  }

  void Abandon() override {
    if (destroying_) return;
    abandoned_ = true;
    if (AsyncFrame* parent = std::exchange(parent_, nullptr)) {
      // The awaiting frame holds this task's handle and frees it with itself.
      continuation_ = {};
      parent->Abandon();
      return;
    }
    if (detached_) Destroy();
  }

  Status status_ = Status::Running;
  std::exception_ptr error_;
  std::coroutine_handle<> self_;
  std::coroutine_handle<> continuation_;
  AsyncFrame* parent_ = nullptr;
  bool detached_ = false;   // its Task handle is gone
  bool abandoned_ = false;  // it will never resume
  bool observed_ = false;   // its outcome was read
  bool destroying_ = false;

  void Destroy() {
    destroying_ = true;
    self_.destroy();
  }
  void ReportIfUnobserved() {
    if (status_ == Status::Faulted && !observed_) {
      observed_ = true;
      ReportUnobserved(error_);
    }
  }

 private:
  std::coroutine_handle<> Finished() noexcept {
    if (continuation_) {
      parent_ = nullptr;
      return std::exchange(continuation_, {});
    }
    if (detached_) {
      ReportIfUnobserved();
      Destroy();
    }
    return std::noop_coroutine();
  }
};

template <class T>
class TaskPromise : public TaskPromiseBase {
 public:
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& value) {
    value_.emplace(std::forward<U>(value));
    status_ = Status::Succeeded;
  }
  std::optional<T> value_;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
 public:
  Task<void> get_return_object() noexcept;
  void return_void() noexcept { status_ = Status::Succeeded; }
};

}  // namespace detail

template <class T>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Status = detail::TaskPromiseBase::Status;

  Task() = default;
  Task(Task&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool IsCompleted() const { return h_ && h_.promise().status_ != Status::Running; }
  bool IsCompletedSuccessfully() const { return h_ && h_.promise().status_ == Status::Succeeded; }
  bool IsFaulted() const { return h_ && h_.promise().status_ == Status::Faulted; }
  bool IsCanceled() const { return h_ && h_.promise().status_ == Status::Canceled; }

  // The result of a completed task (rethrows its exception).
  T GetResult() {
    if (!IsCompleted()) throw InvalidOperationError("The task has not completed");
    auto& p = h_.promise();
    p.observed_ = true;
    if (p.error_) std::rethrow_exception(p.error_);
    if constexpr (!std::is_void_v<T>) return *p.value_;
  }

  // Lets the task run on alone; a failure other than cancellation is logged.
  void Forget() { Release(); }

  template <bool Move>
  struct Awaiter {
    std::coroutine_handle<promise_type> h;
    bool await_ready() const {
      if (!h) throw InvalidOperationError("Awaiting an empty task");
      return h.promise().status_ != Status::Running;
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
      auto& p = h.promise();
      if (p.continuation_) throw InvalidOperationError("The task is already being awaited");
      if (p.abandoned_) {
        // It will never finish, so neither will the awaiting frame.
        if (detail::AsyncFrame* parent = detail::FrameOf(awaiting)) parent->Abandon();
        return;
      }
      p.continuation_ = awaiting;
      p.parent_ = detail::FrameOf(awaiting);
    }
    T await_resume() const {
      auto& p = h.promise();
      p.observed_ = true;
      if (p.error_) std::rethrow_exception(p.error_);
      if constexpr (!std::is_void_v<T>) {
        if constexpr (Move)
          return std::move(*p.value_);
        else
          return *p.value_;
      }
    }
  };
  Awaiter<false> operator co_await() & noexcept { return {h_}; }
  Awaiter<true> operator co_await() && noexcept { return {h_}; }

  template <class U>
  static Task FromResult(U&& value) requires(!std::is_void_v<T>) {
    co_return std::forward<U>(value);
  }
  static Task CompletedTask() requires std::is_void_v<T> { co_return; }
  static Task FromException(std::exception_ptr error) {
    co_await std::suspend_never{};
    std::rethrow_exception(error ? error : std::make_exception_ptr(InvalidOperationError("null exception")));
  }
  static Task FromCanceled() {
    co_await std::suspend_never{};
    throw OperationCanceledException();
  }

 private:
  friend class detail::TaskPromise<T>;
  explicit Task(std::coroutine_handle<promise_type> h) noexcept : h_(h) {}

  void Release() {
    auto h = std::exchange(h_, {});
    if (!h) return;
    auto& p = h.promise();
    if (p.status_ != Status::Running) {
      p.ReportIfUnobserved();
      p.Destroy();
      return;
    }
    if (p.abandoned_) {
      p.Destroy();
      return;
    }
    // Running on alone. Whoever awaited it through this handle is going away too.
    p.detached_ = true;
    p.continuation_ = {};
    if (detail::AsyncFrame* parent = std::exchange(p.parent_, nullptr)) parent->Abandon();
  }

  std::coroutine_handle<promise_type> h_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  auto h = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
  self_ = h;
  return Task<T>(h);
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  auto h = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
  self_ = h;
  return Task<void>(h);
}
}  // namespace detail

}  // namespace engine
