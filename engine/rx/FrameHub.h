// The every-frame source behind Observable<>::EveryUpdate, Interval, Timer
// and Throttle: one per Application, run by the MainLoop in the Tasks phase
// after the task waits. Subscribers are called once a frame with the frame
// count, in subscription order; one added during a pass is first called in
// the next. Subscribing and disposing are O(1), so thousands of per-frame
// subscribers (count-downs, production) are cheap. A subscriber that throws
// is written to the console and dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/rx/Disposable.h"

namespace engine {
class MainLoop;
}

namespace engine::rx {

namespace detail {
// Frame times are sums of float deltas; a period of exactly n frames must not miss its frame.
inline constexpr double kTimeSlack = 1e-6;
}  // namespace detail

class FrameHub final : public ApplicationService {
 public:
  FrameHub();
  ~FrameHub() override;

  static FrameHub& Current();
  Disposable Subscribe(std::function<void(int64_t)> onFrame);
  size_t size() const { return live_; }

 private:
  // One subscriber, held by the hub's list and by its handle; freed when
  // both have let go. The handle is a plain pointer (no allocation for the
  // handle), and a handle outliving the hub finds `hub` empty.
  struct Node {
    std::function<void(int64_t)> fn;
    FrameHub* hub = nullptr;
    size_t index = 0;
    uint32_t refs = 2;
    bool dead = false;
  };
  static void Release(Node* node);
  static void Unref(Node* node);
  void Kill(Node* node);
  void Compact();
  void Emit();

  // In subscription order; a disposed subscriber leaves an empty entry,
  // compacted after a pass or once the holes make up half of the list.
  std::vector<Node*> nodes_;
  // Disposed during a pass: freed once the pass is over (one may be running).
  std::vector<Node*> graveyard_;
  size_t live_ = 0;
  size_t holes_ = 0;
  int walking_ = 0;
  MainLoop* loop_;
  Subscription hook_;
};

}  // namespace engine::rx
