// Subject<T>: an observable pushed by hand. OnNext calls the subscribers in
// subscription order, with the reentrancy rule of SubscriberList; an
// exception from a subscriber stops that emission and reaches the caller.
// After OnCompleted or OnError, later subscribers get that end at once and
// OnNext does nothing. Observables taken from a subject (its operators, a
// copy) do not keep it alive: once it is destroyed they never emit again.
#pragma once

#include <concepts>
#include <exception>
#include <memory>

#include "engine/rx/Observable.h"
#include "engine/rx/SubscriberList.h"
#include "engine/rx/Unit.h"

namespace engine::rx {

template <class T = Unit>
class Subject : public Observable<T> {
 public:
  Subject() : Subject(std::make_shared<Core>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) {
    auto c = core_;
    if (c->stopped) return;
    c->list.ForEach([&](auto& slot) { slot.fn->OnNext(value); });
  }
  void OnNext() requires std::same_as<T, Unit> { OnNext(Unit{}); }
  void OnCompleted() { End(nullptr); }
  void OnError(std::exception_ptr error) {
    End(error ? error : std::make_exception_ptr(std::runtime_error("null error")));
  }

  bool HasObservers() const { return !core_->list.empty(); }
  const Observable<T>& AsObservable() const { return *this; }

 private:
  struct Core {
    detail::SubscriberList<Observer<T>> list;
    bool stopped = false;
    std::exception_ptr error;
  };

  explicit Subject(std::shared_ptr<Core> core) : Observable<T>(MakeSubscribe(core)), core_(std::move(core)) {}

  static typename Observable<T>::SubscribeFn MakeSubscribe(const std::shared_ptr<Core>& core) {
    return [weak = std::weak_ptr<Core>(core)](const Observer<T>& o) -> Disposable {
      auto c = weak.lock();
      if (!c) return {};
      if (c->stopped) {
        if (c->error)
          o.OnError(c->error);
        else
          o.OnCompleted();
        return {};
      }
      // One pointer: the dispose action needs no allocation of its own.
      auto* node = c->list.Add(o);
      return Disposable([node] { detail::SubscriberList<Observer<T>>::Release(node); });
    };
  }

  void End(std::exception_ptr error) {
    auto c = core_;
    if (c->stopped) return;
    c->stopped = true;
    c->error = error;
    c->list.ForEach([&](auto& slot) {
      if (error)
        slot.fn->OnError(error);
      else
        slot.fn->OnCompleted();
    });
    c->list.Clear();
  }

  std::shared_ptr<Core> core_;
};

}  // namespace engine::rx
