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

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/SubscriberList.h"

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
  size_t size() const { return list_.size(); }

 private:
  using List = detail::SubscriberList<std::function<void(int64_t)>>;
  void Emit();

  List list_;
  MainLoop* loop_;
  Subscription hook_;
};

}  // namespace engine::rx
