// Observable<T>: a stream that calls its subscribers' OnNext, then at most
// one OnCompleted or OnError. Subscribe returns the subscription's
// Disposable. The sources are the every-frame ones below (all run in the
// Tasks phase, after the task waits), Subject and ReactiveProperty; the
// operators are the few the game uses. Time-based ones read scaled time
// (Time::timeAsDouble) unless told otherwise.
//
// The static sources are reached through any Observable, by convention
// Observable<>::EveryUpdate() (the default type argument is Unit).
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/FrameHub.h"
#include "engine/rx/Observer.h"
#include "engine/rx/Unit.h"

namespace engine::rx {

template <class T = Unit>
class Observable {
 public:
  using value_type = T;
  using SubscribeFn = std::function<Disposable(const Observer<T>&)>;

  // An observable that never emits.
  Observable() = default;
  explicit Observable(SubscribeFn subscribe) : subscribe_(std::make_shared<const SubscribeFn>(std::move(subscribe))) {}

  Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {},
                       std::function<void(std::exception_ptr)> onError = {}) const {
    auto state = std::make_shared<detail::ObserverState<T>>();
    state->onNext = std::move(onNext);
    state->onCompleted = std::move(onCompleted);
    state->onError = std::move(onError);
    if (!subscribe_) return Disposable([state] { state->stopped = true; });
    Disposable upstream = (*subscribe_)(Observer<T>(state));
    // It may have completed while subscribing.
    if (state->stopped)
      upstream.Dispose();
    else
      state->upstream = std::move(upstream);
    return Disposable([state] {
      state->stopped = true;
      Disposable up = std::move(state->upstream);
      up.Dispose();
    });
  }

  // ---- operators ----

  template <class Pred>
  Observable<T> Where(Pred pred) const {
    Observable src = *this;
    return Observable<T>([src, pred](const Observer<T>& o) {
      return src.Subscribe(
          [o, pred](const T& v) {
            if (pred(v)) o.OnNext(v);
          },
          [o] { o.OnCompleted(); }, [o](std::exception_ptr e) { o.OnError(e); });
    });
  }

  template <class Fn>
  auto Select(Fn fn) const -> Observable<std::decay_t<std::invoke_result_t<const Fn&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<const Fn&, const T&>>;
    Observable src = *this;
    return Observable<U>([src, fn](const Observer<U>& o) {
      return src.Subscribe([o, fn](const T& v) { o.OnNext(fn(v)); }, [o] { o.OnCompleted(); },
                           [o](std::exception_ptr e) { o.OnError(e); });
    });
  }

  // Passes values while pred holds; completes at the first that fails it.
  template <class Pred>
  Observable<T> TakeWhile(Pred pred) const {
    Observable src = *this;
    return Observable<T>([src, pred](const Observer<T>& o) {
      return src.Subscribe(
          [o, pred](const T& v) {
            if (pred(v))
              o.OnNext(v);
            else
              o.OnCompleted();
          },
          [o] { o.OnCompleted(); }, [o](std::exception_ptr e) { o.OnError(e); });
    });
  }

  Observable<T> Take(int count) const {
    Observable src = *this;
    return Observable<T>([src, count](const Observer<T>& o) -> Disposable {
      if (count <= 0) {
        o.OnCompleted();
        return {};
      }
      auto left = std::make_shared<int>(count);
      return src.Subscribe(
          [o, left](const T& v) {
            if (*left <= 0) return;
            --*left;
            o.OnNext(v);
            if (*left == 0) o.OnCompleted();
          },
          [o] { o.OnCompleted(); }, [o](std::exception_ptr e) { o.OnError(e); });
    });
  }

  // The first value, then completion; a source that completes empty fails.
  Observable<T> First() const {
    Observable src = *this;
    return Observable<T>([src](const Observer<T>& o) {
      auto got = std::make_shared<bool>(false);
      return src.Subscribe(
          [o, got](const T& v) {
            if (*got) return;
            *got = true;
            o.OnNext(v);
            o.OnCompleted();
          },
          [o, got] {
            if (!*got) o.OnError(std::make_exception_ptr(InvalidOperationError("Sequence contains no elements")));
          },
          [o](std::exception_ptr e) { o.OnError(e); });
    });
  }

  // Debounce: emits the latest value once no new one came for `seconds` of
  // scaled time. Completion emits a pending value first; an error drops it.
  Observable<T> Throttle(float seconds) const {
    Observable src = *this;
    const double quiet = std::max(0.0, static_cast<double>(seconds));
    return Observable<T>([src, quiet](const Observer<T>& o) {
      struct State {
        std::optional<T> pending;
        double due = 0;
        Disposable tick;
        Disposable upstream;
      };
      auto st = std::make_shared<State>();
      std::weak_ptr<State> weak = st;
      auto fire = [o, weak](int64_t) {
        auto s = weak.lock();
        if (!s || !s->pending || Time::timeAsDouble() + detail::kTimeSlack < s->due) return;
        T value = std::move(*s->pending);
        s->pending.reset();
        s->tick.Dispose();
        o.OnNext(value);
      };
      st->upstream = src.Subscribe(
          [weak, quiet, fire](const T& v) {
            auto s = weak.lock();
            if (!s) return;
            s->pending = v;
            s->due = Time::timeAsDouble() + quiet;
            if (!s->tick) s->tick = FrameHub::Current().Subscribe(fire);
          },
          [o, weak] {
            if (auto s = weak.lock()) {
              s->tick.Dispose();
              if (s->pending) {
                T value = std::move(*s->pending);
                s->pending.reset();
                o.OnNext(value);
              }
            }
            o.OnCompleted();
          },
          [o, weak](std::exception_ptr e) {
            if (auto s = weak.lock()) {
              s->tick.Dispose();
              s->pending.reset();
            }
            o.OnError(e);
          });
      return Disposable([st] {
        st->tick.Dispose();
        st->pending.reset();
        Disposable up = std::move(st->upstream);
        up.Dispose();
      });
    });
  }

  // ---- every-frame sources ----

  // Emits Time::frameCount() once a frame.
  static Observable<int64_t> EveryUpdate() {
    return Observable<int64_t>([](const Observer<int64_t>& o) {
      return FrameHub::Current().Subscribe([o](int64_t frame) { o.OnNext(frame); });
    });
  }

  // Emits 0, 1, 2, ... once per period (at most once a frame, on the frame
  // the period ends), in scaled time or, with ignoreTimeScale, unscaled.
  static Observable<int64_t> Interval(float seconds, bool ignoreTimeScale = false) {
    const double period = std::max(0.0, static_cast<double>(seconds));
    return Observable<int64_t>([period, ignoreTimeScale](const Observer<int64_t>& o) {
      auto now = [ignoreTimeScale] { return ignoreTimeScale ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); };
      // The schedule lives in the frame handler itself (the hub keeps the one
      // copy it is given): a big village runs one of these per collector.
      return FrameHub::Current().Subscribe([o, due = now() + period, count = int64_t{0}, period, now](int64_t) mutable {
        const double t = now();
        if (t + detail::kTimeSlack < due) return;
        // Keep to the schedule, but do not replay periods a long frame skipped.
        due += period;
        if (due + detail::kTimeSlack <= t) due = t + period;
        o.OnNext(count++);
      });
    });
  }

  // Emits 0 once after `seconds` of scaled time, then completes.
  static Observable<int64_t> Timer(float seconds) {
    const double wait = std::max(0.0, static_cast<double>(seconds));
    return Observable<int64_t>([wait](const Observer<int64_t>& o) {
      const double due = Time::timeAsDouble() + wait;
      return FrameHub::Current().Subscribe([o, due](int64_t) {
        if (Time::timeAsDouble() + detail::kTimeSlack < due) return;
        o.OnNext(0);
        o.OnCompleted();
      });
    });
  }

 protected:
  // A source that keeps its subscribe function inside its own shared state.
  struct SharedSubscribe {};
  Observable(SharedSubscribe, std::shared_ptr<const SubscribeFn> subscribe) : subscribe_(std::move(subscribe)) {}

 private:
  std::shared_ptr<const SubscribeFn> subscribe_;
};

}  // namespace engine::rx
