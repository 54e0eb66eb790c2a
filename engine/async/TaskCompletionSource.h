// A task completed by hand. Copies share one source. Every GetTask() gives a
// task of its own that completes when the source is set, so several
// coroutines may wait on one source (each on its own task). Setting the
// source resumes every waiter synchronously, inside the TrySet call, in the
// order they began waiting. When the last copy of an unset source goes, its
// waiters are abandoned (freed without resuming) instead of hanging on.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/MainLoop.h"
#include "engine/async/Task.h"
#include "engine/async/WaitNode.h"
#include "engine/core/Application.h"

namespace engine {

namespace detail {

class SourceWaiter;

// What a completion source keeps besides its result: the waiters.
class SourceStateBase {
 public:
  SourceStateBase() = default;
  SourceStateBase(const SourceStateBase&) = delete;
  SourceStateBase& operator=(const SourceStateBase&) = delete;
  ~SourceStateBase();

  bool set = false;
  std::exception_ptr error;
  std::vector<SourceWaiter*> waiters;  // null where one left

  void WakeAll();
};

class SourceWaiter final : public WaitNode {
 public:
  explicit SourceWaiter(SourceStateBase* state) : state_(state) {}
  ~SourceWaiter() override { Detach(); }

  bool await_ready() const { return state_->set; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Hold(h);
    state_->waiters.push_back(this);
    // Parked on the loop so that its teardown frees this frame.
    if (Application* app = Application::TryCurrent()) Link(app->Service<MainLoop>(), WaitKind::Parked);
  }
  void await_resume() const {}

 private:
  friend class SourceStateBase;
  void Detach() override {
    if (!state_) return;
    for (auto& w : state_->waiters)
      if (w == this) w = nullptr;
    state_ = nullptr;
  }

  SourceStateBase* state_;
};

inline SourceStateBase::~SourceStateBase() {
  // Unset and unreachable: nobody can complete these waits any more.
  for (size_t i = 0; i < waiters.size(); ++i)
    if (SourceWaiter* w = std::exchange(waiters[i], nullptr)) {
      w->state_ = nullptr;
      w->Abandon();
    }
}

inline void SourceStateBase::WakeAll() {
  // Waking one may free others; their slots turn null.
  for (size_t i = 0; i < waiters.size(); ++i)
    if (SourceWaiter* w = std::exchange(waiters[i], nullptr)) {
      w->state_ = nullptr;
      w->Wake();
    }
  waiters.clear();
}

template <class T>
struct SourceState : SourceStateBase {
  std::optional<T> value;
};
template <>
struct SourceState<void> : SourceStateBase {};

}  // namespace detail

template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : s_(std::make_shared<detail::SourceState<T>>()) {}

  Task<T> GetTask() const { return Wait(s_.get()); }
  bool IsSet() const { return s_->set; }

  template <class U = T>
  [[nodiscard]] bool TrySetResult(U&& value) requires(!std::is_void_v<T>) {
    if (s_->set) return false;
    s_->value.emplace(std::forward<U>(value));
    return Complete(nullptr);
  }
  [[nodiscard]] bool TrySetResult() requires std::is_void_v<T> {
    if (s_->set) return false;
    return Complete(nullptr);
  }
  [[nodiscard]] bool TrySetException(std::exception_ptr error) {
    if (s_->set) return false;
    return Complete(error ? error : std::make_exception_ptr(InvalidOperationError("null exception")));
  }
  [[nodiscard]] bool TrySetCanceled() {
    if (s_->set) return false;
    return Complete(std::make_exception_ptr(OperationCanceledException()));
  }

 private:
  bool Complete(std::exception_ptr error) {
    auto keep = s_;  // a waiter may drop the last other copy
    keep->set = true;
    keep->error = error;
    keep->WakeAll();
    return true;
  }

  // The state is alive whenever this frame reads it: the frame is resumed
  // only from inside a TrySet call, and abandoned (never resumed) if the
  // state goes first.
  static Task<T> Wait(detail::SourceState<T>* state) {
    co_await detail::SourceWaiter(state);
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) co_return *state->value;
  }

  std::shared_ptr<detail::SourceState<T>> s_;
};

}  // namespace engine
