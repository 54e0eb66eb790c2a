// The state behind a Sequence (engine use): a timeline of tweens and
// callbacks, each at a start time. The sequence drives its tweens itself
// (the manager no longer updates them) by seeking each to the sequence's
// time minus its start; a tween that is not reached yet is left alone, so
// it reads its start values when the timeline gets to it. A callback fires
// once in every pass, when the playhead meets its time (forward, or
// backward in a yoyo pass). A tween inside whose target is gone, or that was
// killed, is skipped; the rest of the timeline goes on.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore();

  void Append(std::shared_ptr<TweenCore> tween);
  void Join(std::shared_ptr<TweenCore> tween);
  void Insert(double at, std::shared_ptr<TweenCore> tween);
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);
  void AppendCallback(Callback callback);
  void InsertCallback(double at, Callback callback);

  void Release() override;

 protected:
  void Startup() override {}
  void Render(double from, double to, bool entering, bool silent) override;
  bool NeedsEveryPass() const override { return true; }
  void EndChildren() override;

 private:
  struct Item {
    double start;
    double length;  // delay + duration x loops of the tween; 0 for a callback
    std::shared_ptr<TweenCore> tween;
    Callback callback;
  };

  void CheckOpen() const;
  void Add(double at, std::shared_ptr<TweenCore> tween);
  void Place(Item item);
  void MoveTo(double to, bool fire, bool fromInclusive, bool silent);
  double Position(double share) const;

  std::vector<Item> items_;  // by start time, then in the order they were added
  double lastStart_ = 0;     // where Join puts a tween
  double pos_ = 0;           // the timeline position last shown
};

}  // namespace engine::tween::detail
