// A handle to a tween: a value driven from where it is to where it should
// be over a duration, with an ease, a delay, loops and callbacks. Handles
// are cheap to copy and share one tween; every call stays safe after the
// tween ended or was killed (setters then do nothing, queries answer for
// the ended tween). A default-constructed handle refers to no tween.
//
// Make tweens with To (engine/tween/To.h), the shortcuts
// (engine/tween/TransformTweens.h, engine/tween/UiTweens.h) or Sequence.
// A new tween plays at once: the manager advances it in the Tweens phase of
// every frame, with Time::deltaTime() (unscaled with SetUpdate(true)). It
// reads its start value when its delay is over, so a tween waiting in a
// sequence starts from wherever the earlier ones left the value.
//
// Life:
//   - it completes at its end: OnComplete, then OnKill, then it is dead
//     (IsActive false); Complete() gets there at once from anywhere;
//   - Kill() stops it where it is: the value stays, OnComplete does not run,
//     OnKill does; Kill(true) completes it first;
//   - a tween tied to an object (every shortcut is) stops silently, without
//     callbacks, at its next update once the object is destroyed;
//   - a callback (or a getter or setter) that throws is written to the
//     console and kills its own tween (OnKill runs), nothing else.
// OnStart runs once, when the delay is over; OnUpdate after every step.
//
// Awaiting: `co_await tween` (or AwaitCompletion()) goes on when the tween
// completes; when it is killed or stopped instead (its target destroyed,
// KillAll, a throwing callback) the await throws OperationCanceledException,
// so code after it never runs on for a tween that did not finish. Awaiting
// a tween that already ended answers at once by the same rule (an empty
// handle counts as killed).
//
// Loops: SetLoops(n) plays n passes (-1: without end, 0 counts as 1), each
// restarting from the start value or, with Yoyo, every second one backwards.
// The delay comes once, before the first pass. With endless loops Complete()
// ends the pass under way.
//
// A tween inside a sequence is driven by it: Pause, Play, Restart, Complete
// and SetDelay/SetLoops on it do nothing (set it up before adding it); Kill
// takes it out of the timeline.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::tween {

namespace detail {
class TweenCore;
}

class Tween {
 public:
  Tween() = default;
  // Engine use: a handle to a registered tween.
  explicit Tween(std::shared_ptr<detail::TweenCore> core);

  Tween& SetEase(Ease ease);
  // Seconds to wait before the first pass (before the tween starts only).
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: advance with unscaled time, ignoring Time::timeScale.
  Tween& SetUpdate(bool ignoreTimeScale);
  // Each replaces the callback set before (an empty function clears it).
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  void Kill(bool complete = false);
  void Complete();
  // Back to the start value and the start of the delay, playing.
  void Restart();
  void Pause();
  void Play();

  // Not yet completed or killed.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Seconds played, every pass counted, the delay not.
  float Elapsed() const;
  // Seconds of one pass.
  float Duration() const;

  Task<> AwaitCompletion() const;

  struct CompletionAwaiter {
    explicit CompletionAwaiter(Task<> t) : task(std::move(t)), inner(std::move(task).operator co_await()) {}
    bool await_ready() const { return inner.await_ready(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      inner.await_suspend(h);
    }
    void await_resume() const { inner.await_resume(); }

    Task<> task;
    Task<>::Awaiter<true> inner;
  };
  CompletionAwaiter operator co_await() const { return CompletionAwaiter(AwaitCompletion()); }

  bool operator==(const Tween& other) const { return core_ == other.core_; }
  // Engine use.
  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

 private:
  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine::tween
