// ReactiveProperty<T>: a value that tells its subscribers when it changes.
// A new subscriber is called at once with the current value; SetValue
// emits only when the value differs (operator==); SetValueAndForceNotify
// always emits. Emissions follow the reentrancy rule of SubscriberList, and
// a subscriber always reads the value as it is now (a value set during an
// emission is what the rest of that emission sees).
#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/SubscriberList.h"

namespace engine::rx {

template <class T>
class ReactiveProperty : public Observable<T> {
 public:
  ReactiveProperty() requires std::default_initializable<T> : ReactiveProperty(T{}) {}
  explicit ReactiveProperty(T initial) : ReactiveProperty(std::make_shared<Core>(std::move(initial)), 0) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;
  // A copy of the stream made from it subscribes to nothing from now on.
  ~ReactiveProperty() { core_->alive = false; }

  const T& Value() const { return core_->value; }
  void SetValue(T value) requires std::equality_comparable<T> {
    if (core_->value == value) return;
    SetValueAndForceNotify(std::move(value));
  }
  void SetValueAndForceNotify(T value) {
    auto c = core_;
    c->value = std::move(value);
    c->list.ForEach([&](auto& slot) { slot.fn->OnNext(c->value); });
  }
  bool HasObservers() const { return !core_->list.empty(); }

 private:
  // The value, its subscribers and the stream's subscribe function in one
  // allocation: a property that nobody subscribes to costs one.
  struct Core {
    // The function lives in the core, so the core outlives every call of it.
    explicit Core(T v) : value(std::move(v)), subscribe([this](const Observer<T>& o) { return Subscribe(o); }) {}
    Disposable Subscribe(const Observer<T>& o) {
      if (!alive) return {};
      auto* node = list.Add(o);
      Disposable subscription([node] { detail::SubscriberList<Observer<T>>::Release(node); });
      o.OnNext(value);
      return subscription;
    }
    T value;
    detail::SubscriberList<Observer<T>> list;
    bool alive = true;
    const typename Observable<T>::SubscribeFn subscribe;
  };

  ReactiveProperty(std::shared_ptr<Core> core, int)
      : Observable<T>(typename Observable<T>::SharedSubscribe{},
                      std::shared_ptr<const typename Observable<T>::SubscribeFn>(core, &core->subscribe)),
        core_(std::move(core)) {}

  std::shared_ptr<Core> core_;
};

}  // namespace engine::rx
