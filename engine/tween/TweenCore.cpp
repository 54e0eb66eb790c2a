#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/tween/SequenceCore.h"

namespace engine::tween::detail {
namespace {
// Frame deltas are floats summed in double: a tween of exactly n frames'
// worth must not miss its end by a rounding error.
constexpr double kSlack = 1e-6;
// A sequence renders every pass it crosses; past this many in one step the
// earlier ones are skipped (a tiny pass against a long frame).
constexpr int kMaxPasses = 256;
}  // namespace

Callback MakeCallback(std::function<void()> fn) {
  if (!fn) return nullptr;
  return std::make_shared<const std::function<void()>>(std::move(fn));
}

void TweenCore::SetDelay(double seconds) {
  if (started_ || parent_) return;
  delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void TweenCore::SetLoops(int loops, LoopType type) {
  if (loops < -1) throw ArgumentError("SetLoops takes -1 (without end) or a count of at least 1");
  if (parent_) return;
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
}

void TweenCore::SetDuration(double seconds) { duration_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

double TweenCore::Length() const {
  if (loops_ == -1) return std::numeric_limits<double>::infinity();
  return delay_ + duration_ * loops_;
}

void TweenCore::SetTarget(const void* target, const Object* lifetime) {
  target_ = target;
  link_ = WeakRef<const Object>(lifetime);
  linked_ = lifetime != nullptr;
}

double TweenCore::Elapsed() const { return std::max(0.0, playhead_ - delay_); }

void TweenCore::SeekTo(double time, bool silent) {
  if (!alive_) return;
  const double len = Length();
  if (!(time > 0)) time = 0;
  if (time + kSlack >= len) time = len;
  const bool atEnd = time >= len;
  const double prev = playhead_;
  if (started_ && time == prev && completed_ == atEnd) return;
  playhead_ = time;

  if (!started_) {
    if (time + kSlack < delay_) return;
    started_ = true;
    if (!EnsureTarget() || !Guard([this] { Startup(); })) return;
    if (!Call(onStart)) return;
  } else if (time + kSlack < delay_ && time >= prev) {
    return;  // waiting out the delay again after a restart: nothing moves
  }

  Travel(time, atEnd, silent);
  if (!alive_) return;
  // Wound back to the very start: the next forward move enters pass 0 afresh.
  if (time <= 0 && time < prev) entered_ = false;
  if (!Call(onUpdate)) return;
  if (atEnd && !completed_) {
    completed_ = true;
    everCompleted_ = true;
    if (!Call(onComplete)) return;
    if (!parent_)
      End(true, true);
    else if (done_)
      (void)done_->TrySetResult();  // already ended: the first end stands
  } else if (!atEnd) {
    completed_ = false;
  }
}

void TweenCore::Travel(double time, bool atEnd, bool silent) {
  const double d = duration_;
  int toPass = 0;
  double toFrac = 0;
  if (atEnd) {
    toPass = loops_ - 1;
    toFrac = 1;
  } else if (d <= 0) {
    // Without a duration a pass is only its start or its end.
    toFrac = loops_ == -1 && time + kSlack >= delay_ ? 1 : 0;
  } else {
    const double played = std::max(0.0, time - delay_);
    const double current = (static_cast<double>(pass_) + frac_) * d;
    const double passes = played / d;
    // Moving forward, a pass boundary is the end of the pass before it;
    // moving backward, the start of the pass after it.
    double k = played >= current ? std::ceil(passes) - 1 : std::floor(passes);
    k = std::clamp(k, 0.0, loops_ == -1 ? static_cast<double>(INT_MAX - 1) : static_cast<double>(loops_ - 1));
    toPass = static_cast<int>(k);
    toFrac = std::clamp((played - k * d) / d, 0.0, 1.0);
  }

  if (!NeedsEveryPass()) {
    Play(toPass, toFrac, toFrac, !entered_, silent);
    return;
  }
  int k = pass_;
  double from = frac_;
  bool entering = !entered_;
  const bool forward = toPass > k || (toPass == k && toFrac >= from);
  if (forward) {
    if (toPass - k > kMaxPasses) {
      k = toPass - kMaxPasses;
      from = 0;
      entering = true;
    }
    for (; k < toPass; ++k, from = 0, entering = true)
      if (!Play(k, from, 1, entering, silent)) return;
  } else {
    if (k - toPass > kMaxPasses) {
      k = toPass + kMaxPasses;
      from = 1;
      entering = true;
    }
    for (; k > toPass; --k, from = 1, entering = true)
      if (!Play(k, from, 0, entering, silent)) return;
  }
  Play(toPass, from, toFrac, entering, silent);
}

bool TweenCore::Play(int pass, double from, double to, bool entering, bool silent) {
  pass_ = pass;
  frac_ = to;
  entered_ = true;
  if (!EnsureTarget()) return false;
  if (loopType_ == LoopType::Yoyo && (pass & 1)) {
    from = 1 - from;
    to = 1 - to;
  }
  return Guard([&] { Render(from, to, entering, silent); });
}

void TweenCore::Complete() {
  if (!alive_ || parent_) return;
  // Endless loops end with the pass under way.
  if (loops_ == -1) loops_ = (started_ ? pass_ : 0) + 1;
  SeekTo(Length(), false);
}

void TweenCore::Kill(bool complete) {
  if (!alive_) return;
  if (complete && !parent_) {
    Complete();
    if (alive_) End(true, true);
    return;
  }
  End(false, true);
}

void TweenCore::Restart() {
  if (!alive_ || parent_) return;
  if (started_ && EnsureTarget()) {
    pass_ = 0;
    frac_ = 0;
    if (!Guard([this] { Render(0, 0, true, true); })) return;
  }
  playhead_ = 0;
  pass_ = 0;
  frac_ = 0;
  entered_ = false;
  completed_ = false;
  playing_ = true;
}

void TweenCore::Pause() {
  if (!parent_) playing_ = false;
}

void TweenCore::Play() {
  if (alive_ && !parent_) playing_ = true;
}

void TweenCore::End(bool normally, bool runOnKill) {
  if (!alive_) return;
  alive_ = false;
  playing_ = false;
  endedNormally_ = normally;
  EndChildren();
  if (runOnKill) CallQuiet(onKill);
  // A task that already ended keeps its first end.
  if (done_) {
    if (normally)
      (void)done_->TrySetResult();
    else
      (void)done_->TrySetCanceled();
  }
}

void TweenCore::Release() {
  onStart = onUpdate = onComplete = onKill = nullptr;
  // An unset source goes with its waiters, which are freed without resuming.
  done_.reset();
}

void TweenCore::Abandon() {
  alive_ = false;
  playing_ = false;
  Release();
}

Task<> TweenCore::AwaitCompletion() {
  if (everCompleted_) return Task<>::CompletedTask();
  if (!alive_) {
    if (endedNormally_) return Task<>::CompletedTask();
    return Task<>::FromCanceled();
  }
  if (!done_) done_.emplace();
  return done_->GetTask();
}

bool TweenCore::Call(const Callback& callback) {
  if (callback) {
    Callback keep = callback;
    Guard([&] { (*keep)(); });
  }
  return alive_;
}

void TweenCore::CallQuiet(const Callback& callback) {
  if (!callback) return;
  Callback keep = callback;
  try {
    (*keep)();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("Exception: unknown exception in a tween");
  }
}

bool TweenCore::EnsureTarget() {
  if (linked_ && !link_.alive()) {
    End(false, false);
    return false;
  }
  return true;
}

void TweenCore::Fail() { End(false, true); }

}  // namespace engine::tween::detail
