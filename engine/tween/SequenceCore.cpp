/*
 * Keeps tweens and callbacks sorted by start time and moves a playhead over them. The building
 * calls place items and stretch the duration, and are refused once playback has started. From then
 * on Render turns eased shares into times, and MoveTo fires the callbacks it passes and seeks the
 * tweens. Release finally detaches the children, which point back to this sequence.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"

namespace engine::tween::detail {
namespace {
// Timeline positions come out of float shares: a callback or a tween start
// the playhead lands on within this counts as met (and is not met again).
constexpr double kSlack = 1e-6;

double NonNegative(double v) { return std::isfinite(v) && v > 0 ? v : 0; }
}  // namespace

SequenceCore::SequenceCore() { ease = Ease::Linear; }

void SequenceCore::CheckOpen() const {
  if (!alive()) throw InvalidOperationError("The sequence has ended");
  if (started()) throw InvalidOperationError("The sequence has started: add to it before it plays");
}

void SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
  CheckOpen();
  Add(duration(), std::move(tween));
}

void SequenceCore::Join(std::shared_ptr<TweenCore> tween) {
  CheckOpen();
  Add(lastStart_, std::move(tween));
}

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
  CheckOpen();
  Add(NonNegative(at), std::move(tween));
}

// The gap counts as the last thing added: on a timeline of 2 seconds, an interval of 1.5 ends at
// 3.5 and a following Join starts at 2.
void SequenceCore::AppendInterval(double seconds) {
  CheckOpen();
  lastStart_ = duration();
  SetDuration(duration() + NonNegative(seconds));
}

void SequenceCore::PrependInterval(double seconds) {
  CheckOpen();
  const double s = NonNegative(seconds);
  for (Item& item : items_) item.start += s;
  lastStart_ += s;
  SetDuration(duration() + s);
}

void SequenceCore::AppendCallback(Callback callback) {
  CheckOpen();
  lastStart_ = duration();
  if (callback) Place(Item{duration(), 0, nullptr, std::move(callback)});
}

void SequenceCore::InsertCallback(double at, Callback callback) {
  CheckOpen();
  at = NonNegative(at);
  lastStart_ = at;
  SetDuration(std::max(duration(), at));
  if (callback) Place(Item{at, 0, nullptr, std::move(callback)});
}

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween) {
  if (!tween) throw ArgumentError("A sequence takes a tween, not an empty handle");
  if (!tween->alive()) throw ArgumentError("The tween has ended");
  if (tween->parent()) throw ArgumentError("The tween is already in a sequence");
  if (tween->started()) throw ArgumentError("The tween is already playing");
  for (const TweenCore* up = this; up; up = up->parent())
    if (up == tween.get()) throw ArgumentError("A sequence cannot hold itself");
  tween->parent_ = this;
  tween->playing_ = true;
  // Inside a timeline every tween must end.
  if (tween->loops_ == -1) tween->loops_ = 1;
  // Read after an endless loop was cut to one pass, which changes the length. A tween of 2 seconds
  // placed at 3 stretches a timeline of 4 seconds to 5.
  const double length = tween->Length();
  lastStart_ = at;
  SetDuration(std::max(duration(), at + length));
  Place(Item{at, length, std::move(tween), nullptr});
}

void SequenceCore::Place(Item item) {
  // Items with equal starts keep the order they were added in, so callbacks at one time fire in
  // that order going forward.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](double start, const Item& i) { return start < i.start; });
  items_.insert(at, std::move(item));
}

double SequenceCore::Position(double share) const {
  // The clamp keeps the playhead inside the timeline: OutBack at 0.5 gives about 1.09, which holds
  // it at the end.
  return duration() * std::clamp(static_cast<double>(Evaluate(ease, static_cast<float>(share))), 0.0, 1.0);
}

void SequenceCore::Render(double from, double to, bool entering, bool silent) {
  const double a = Position(from);
  const double b = Position(to);
  if (entering && pos_ != a) {
    // A restart pass jumps back to its beginning without replaying the way.
    MoveTo(a, false, false, true);
    if (!alive()) return;
  }
  // Entering makes the starting point inclusive, so a callback at time 0 fires when a forward pass
  // begins.
  MoveTo(b, !silent, entering, silent);
}

void SequenceCore::MoveTo(double to, bool fire, bool fromInclusive, bool silent) {
  const double from = pos_;
  pos_ = to;
  if (to >= from) {
    for (size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (item.callback) {
        // The way normally excludes its start and includes its end: going from 0.5 to 1 fires a
        // callback at 1, and going on to 1.5 does not repeat it.
        const bool met = item.start > from + kSlack || (fromInclusive && item.start >= from - kSlack);
        if (fire && met && item.start <= to + kSlack && !Call(item.callback)) return;
        continue;
      }
      TweenCore& t = *item.tween;
      // Tweens not yet reached stay unstarted. Those already passed are still seeked, clamped to
      // their length, so a big step leaves them at their end.
      if (!t.alive() || (to + kSlack < item.start && !t.started())) continue;
      t.SeekTo(std::clamp(to - item.start, 0.0, item.length), silent);
      if (!alive()) return;
    }
  } else {
    // Going back runs from last to first, so where two tweens drive one value the earlier one
    // writes last and its value stands.
    for (size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      if (item.callback) {
        const bool met = item.start < from - kSlack || (fromInclusive && item.start <= from + kSlack);
        if (fire && met && item.start >= to - kSlack && !Call(item.callback)) return;
        continue;
      }
      TweenCore& t = *item.tween;
      if (!t.alive() || !t.started()) continue;
      t.SeekTo(std::clamp(to - item.start, 0.0, item.length), silent);
      if (!alive()) return;
    }
  }
}

void SequenceCore::EndChildren() {
  for (Item& item : items_)
    if (item.tween) item.tween->End(false, false);
}

void SequenceCore::Release() {
  TweenCore::Release();
  // The list is emptied before any child is abandoned, so a call coming back into this sequence
  // finds no items.
  std::vector<Item> items = std::move(items_);
  items_.clear();
  // Whatever still holds one of them gets a dead top-level tween, not a
  // pointer to this sequence.
  for (Item& item : items)
    if (item.tween) {
      item.tween->parent_ = nullptr;
      item.tween->Abandon();
    }
}

}  // namespace engine::tween::detail
