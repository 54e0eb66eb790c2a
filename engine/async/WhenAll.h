// Combinators over tasks. WhenAll waits for every task (all of them, even
// after one fails) and then rethrows the first failure in argument order,
// a fault before a cancellation. WhenAny completes with the index of the
// first task to finish (rethrowing its failure); the others run on, and a
// later failure of one of them is logged as unobserved.
#pragma once

#include <exception>
#include <optional>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Errors.h"

namespace engine {

namespace detail {
template <class T>
using ValueOf = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

inline void KeepFirstFailure(std::exception_ptr& first, std::exception_ptr error) {
  if (!first || (IsCancellation(first) && !IsCancellation(error))) first = error;
}

template <class T>
Task<> Into(Task<T>& task, std::optional<ValueOf<T>>& out, std::exception_ptr& first) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      out.emplace();
    } else {
      out.emplace(co_await std::move(task));
    }
  } catch (...) {
    KeepFirstFailure(first, std::current_exception());
  }
}

inline Task<> WatchForAny(Task<> task, int index, TaskCompletionSource<int> done) {
  try {
    co_await task;
    (void)done.TrySetResult(index);  // the first task to finish wins; the later ones change nothing
  } catch (...) {
    if (!done.TrySetException(std::current_exception())) ReportUnobserved(std::current_exception());
  }
}
}  // namespace detail

inline Task<> WhenAll(std::vector<Task<>> tasks) {
  std::exception_ptr first;
  for (auto& t : tasks) {
    try {
      co_await t;
    } catch (...) {
      detail::KeepFirstFailure(first, std::current_exception());
    }
  }
  if (first) std::rethrow_exception(first);
}

// Both void: Task<>; otherwise a tuple (std::monostate standing for a void result).
template <class A, class B>
auto WhenAll(Task<A> a, Task<B> b) -> Task<std::conditional_t<std::is_void_v<A> && std::is_void_v<B>, void,
                                                              std::tuple<detail::ValueOf<A>, detail::ValueOf<B>>>> {
  std::exception_ptr first;
  std::optional<detail::ValueOf<A>> ra;
  std::optional<detail::ValueOf<B>> rb;
  co_await detail::Into(a, ra, first);
  co_await detail::Into(b, rb, first);
  if (first) std::rethrow_exception(first);
  if constexpr (!(std::is_void_v<A> && std::is_void_v<B>))
    co_return std::tuple<detail::ValueOf<A>, detail::ValueOf<B>>(std::move(*ra), std::move(*rb));
}

inline Task<int> WhenAny(std::vector<Task<>> tasks) {
  if (tasks.empty()) throw ArgumentError("WhenAny needs at least one task");
  for (size_t i = 0; i < tasks.size(); ++i)
    if (tasks[i].IsCompleted()) {
      co_await tasks[i];
      co_return static_cast<int>(i);
    }
  TaskCompletionSource<int> done;
  for (size_t i = 0; i < tasks.size(); ++i)
    detail::WatchForAny(std::move(tasks[i]), static_cast<int>(i), done).Forget();
  co_return co_await done.GetTask();
}

}  // namespace engine
