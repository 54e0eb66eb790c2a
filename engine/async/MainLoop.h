// The main loop of tasks and routines: a per-Application service run in the
// Tasks phase of every frame (Application::Current().Service<MainLoop>()).
//
// Each frame it wakes, in this order:
//   1. frame waits (DelayFrame, Yield, NextFrame) whose frame has come;
//   2. scaled-time delays (Delay, WaitForSeconds) against Time::timeAsDouble();
//   3. real-time delays (DelayRealtime, WaitForSecondsRealtime) against
//      Clock::Current().RealSeconds();
//   4. wait-until / wait-while predicates, each evaluated once;
// then raises afterWaits() (the every-frame streams). Waits until the end of
// the frame (WaitForEndOfFrame) wake apart, in the EndOfFrame phase, after
// the frame's destroys. Within a kind, waits
// wake in the order they began. A wait that begins while the loop runs (in a
// continuation) is first looked at in the next frame, so no wait ever
// resumes inline. A continuation that throws is written to the console.
//
// When the service goes (with its Application), routines still suspended
// are freed first, then every remaining wait is abandoned: the frames are
// freed without being resumed.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/async/WaitNode.h"
#include "engine/core/Application.h"
#include "engine/core/Event.h"

namespace engine {

namespace detail {
class RoutineRunner;
}

class MainLoop final : public ApplicationService {
 public:
  MainLoop();
  ~MainLoop() override;

  // The current Application's loop (created on first use).
  static MainLoop& Current();
  // Runs one pass; the Application calls it in the Tasks phase.
  void Tick();
  // Wakes the waits until the end of the frame; called in the EndOfFrame phase.
  void TickEndOfFrame();
  // Raised after the waits of every pass.
  Event<>& afterWaits() { return afterWaits_; }
  detail::RoutineRunner& routines() { return *routines_; }
  // Waits now suspended on the loop, of one kind.
  size_t pending(WaitKind kind) const { return lists_[static_cast<size_t>(kind)].size; }

 private:
  friend class WaitNode;
  struct List {
    WaitNode* head = nullptr;
    WaitNode* tail = nullptr;
    size_t size = 0;
  };
  static constexpr size_t kKinds = static_cast<size_t>(WaitKind::Parked) + 1;

  void Append(WaitNode* node);
  void Remove(WaitNode* node);
  void Run(WaitKind kind, WaitNode& end);
  bool Due(WaitNode* node);
  void Fire(WaitNode* node);

  Application* app_;
  Subscription hook_;
  Subscription endOfFrameHook_;
  List lists_[kKinds];
  WaitNode* cursor_ = nullptr;   // the next node of the list being run
  WaitNode* polling_ = nullptr;  // the node whose predicate runs; cleared if it goes
  bool ticking_ = false;
  bool endingFrame_ = false;
  bool tearingDown_ = false;
  Event<> afterWaits_;
  std::shared_ptr<detail::RoutineRunner> routines_;
};

}  // namespace engine
