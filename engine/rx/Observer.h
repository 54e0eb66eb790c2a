// One subscriber's callbacks, shared by the source and the subscription.
// Once completed, failed or disposed it ignores everything, and completing
// or failing disposes what it is subscribed to first. A failure with no
// error callback is written to the console, never lost.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/Disposable.h"

namespace engine::rx {

namespace detail {
void ReportError(std::exception_ptr error);

template <class T>
struct ObserverState {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;
  std::function<void(std::exception_ptr)> onError;
  bool stopped = false;
  Disposable upstream;
};
}  // namespace detail

template <class T>
class Observer {
 public:
  explicit Observer(std::shared_ptr<detail::ObserverState<T>> state) : s_(std::move(state)) {}

  void OnNext(const T& value) const {
    if (s_->stopped) return;
    auto keep = s_;  // the callback may drop the last other reference
    if (keep->onNext) keep->onNext(value);
  }
  void OnCompleted() const {
    if (s_->stopped) return;
    auto keep = Stop();
    if (keep->onCompleted) keep->onCompleted();
  }
  void OnError(std::exception_ptr error) const {
    if (s_->stopped) return;
    auto keep = Stop();
    if (keep->onError)
      keep->onError(error);
    else
      detail::ReportError(error);
  }
  bool IsStopped() const { return s_->stopped; }

 private:
  std::shared_ptr<detail::ObserverState<T>> Stop() const {
    auto keep = s_;
    keep->stopped = true;
    Disposable upstream = std::move(keep->upstream);
    upstream.Dispose();
    return keep;
  }

  std::shared_ptr<detail::ObserverState<T>> s_;
};

}  // namespace engine::rx
