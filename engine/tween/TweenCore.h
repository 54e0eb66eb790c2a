// The shared state behind a Tween handle (engine use): its settings, its
// playhead and the rules that move it. Game code uses Tween and Sequence.
//
// The playhead runs from 0 to delay + duration x loops (no end with endless
// loops). Seeking it forward or backward renders every pass it crosses
// (sequences need each pass for their callbacks; a plain tween only renders
// where it lands). Callbacks and the user's getters and setters run guarded:
// one that throws is logged and kills this tween only. A tween tied to an
// object stops silently (no callbacks) once that object is gone, before it
// would touch it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::tween::detail {

class SequenceCore;

// Shared so that a callback may replace itself while it runs.
using Callback = std::shared_ptr<const std::function<void()>>;
Callback MakeCallback(std::function<void()> fn);

class TweenCore {
 public:
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  Ease ease = kDefaultEase;
  bool ignoreTimeScale = false;
  Callback onStart, onUpdate, onComplete, onKill;

  double duration() const { return duration_; }
  double delay() const { return delay_; }
  int loops() const { return loops_; }
  // Before the tween starts; ignored afterwards.
  void SetDelay(double seconds);
  // n = -1: without end; 0 counts as 1.
  void SetLoops(int loops, LoopType type);
  // delay + duration x loops; infinity with endless loops.
  double Length() const;

  // What KillTweensOf matches, and the object whose life ends the tween.
  const void* target() const { return target_; }
  void SetTarget(const void* target, const Object* lifetime);

  bool alive() const { return alive_; }
  bool playing() const { return alive_ && playing_; }
  bool started() const { return started_; }
  bool endedNormally() const { return endedNormally_; }
  SequenceCore* parent() const { return parent_; }
  // Seconds played, every pass counted, the delay not.
  double Elapsed() const;

  // One frame of a top-level tween.
  void Update(double dt) { SeekTo(playhead_ + dt, false); }
  // Moves the playhead; silent skips sequence callbacks (rewinds).
  void SeekTo(double time, bool silent);
  void Complete();
  void Kill(bool complete);
  void Restart();
  void Pause();
  void Play();
  // Ends the tween: completed (awaiters go on) or killed (awaiters are cancelled).
  void End(bool normally, bool runOnKill);
  // Drops every user function (callbacks, getters, setters) of a dead tween,
  // and the awaiters it still holds; for the manager, outside any callback.
  virtual void Release();
  // Stops without callbacks or resuming awaiters, then releases (teardown).
  void Abandon();
  Task<> AwaitCompletion();

 protected:
  TweenCore() = default;
  void SetDuration(double seconds);

  // Reads the start values, when the delay is over.
  virtual void Startup() = 0;
  // Shows the pass from `from` to `to` (shares 0..1 of the pass on the forward
  // timeline); `entering` when the segment begins a pass.
  virtual void Render(double from, double to, bool entering, bool silent) = 0;
  virtual bool NeedsEveryPass() const { return false; }
  virtual void EndChildren() {}

  // Runs a callback; false when the tween is no longer alive afterwards.
  bool Call(const Callback& callback);
  // Runs user code (a getter, a setter) the same way.
  template <class F>
  bool Guard(F&& f);

 private:
  friend class SequenceCore;

  void Travel(double time, bool atEnd, bool silent);
  bool Play(int pass, double from, double to, bool entering, bool silent);
  bool EnsureTarget();
  // Logs nothing itself: the caller has; kills the tween.
  void Fail();
  void CallQuiet(const Callback& callback);

  double duration_ = 0;
  double delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  const void* target_ = nullptr;
  WeakRef<const Object> link_;
  bool linked_ = false;

  bool alive_ = true;
  bool playing_ = true;
  bool started_ = false;
  bool completed_ = false;  // the playhead stands at the end
  bool everCompleted_ = false;
  bool endedNormally_ = false;
  bool entered_ = false;  // the current pass has been shown
  double playhead_ = 0;
  int pass_ = 0;
  double frac_ = 0;  // share of the current pass, before a yoyo flip
  SequenceCore* parent_ = nullptr;
  std::optional<TaskCompletionSource<>> done_;
};

template <class F>
bool TweenCore::Guard(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogException(e);
    Fail();
  } catch (...) {
    Debug::LogError("Exception: unknown exception in a tween");
    Fail();
  }
  return alive_;
}

}  // namespace engine::tween::detail
