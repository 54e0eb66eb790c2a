// A timeline of tweens and callbacks played as one tween:
//
//   auto seq = Sequence::Create();
//   seq.Append(Scale(body, 1.1f, 0.5f)).Append(Scale(body, 0.9f, 0.5f))
//      .AppendInterval(1.5f).SetLoops(-1, LoopType::Yoyo);
//
// Append puts a tween at the end of the timeline; Join at the start time of
// the last thing added (so it runs alongside); Insert at a given time.
// AppendInterval adds an empty stretch at the end, PrependInterval one at the
// start (moving everything later). AppendCallback/InsertCallback run a
// function when the playhead gets there: once in every pass, backward passes
// of a yoyo included. Build the whole timeline before it plays (adding to a
// sequence that has started throws InvalidOperationError); a tween added must
// be fresh (not playing yet, not in another sequence; else ArgumentError).
//
// The tweens inside are driven by the sequence, not by the manager; endless
// loops of a tween inside count as one pass. Each tween reads its start value
// when the timeline reaches it. The sequence's own SetEase warps the whole
// timeline (Linear unless set); loops, delay, callbacks, Kill, Complete and
// awaiting work as for any tween (see Tween.h). Killing the sequence kills
// its tweens (their awaiters are cancelled, their OnKill does not run).
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine::tween {

namespace detail {
class SequenceCore;
}

class Sequence : public Tween {
 public:
  // An empty handle; Create() makes a sequence.
  Sequence() = default;
  static Sequence Create();

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atTime, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

  // The handle settings, returning the sequence for chaining.
  Sequence& SetEase(Ease ease);
  Sequence& SetDelay(float seconds);
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
  Sequence& SetUpdate(bool ignoreTimeScale);
  Sequence& OnStart(std::function<void()> callback);
  Sequence& OnUpdate(std::function<void()> callback);
  Sequence& OnComplete(std::function<void()> callback);
  Sequence& OnKill(std::function<void()> callback);

 private:
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
  detail::SequenceCore& sequence() const;
};

}  // namespace engine::tween
