// A coroutine suspended on something the main loop keeps track of: a frame
// count, a delay in scaled or real time, a predicate, or an outside event (a
// completion source, a scene load) that parks the wait here so that the
// loop's teardown finds it. The node lives in the awaiter, inside the
// suspended frame, and leaves the loop's lists when it is woken or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/async/AsyncFrame.h"

namespace engine {

class MainLoop;

// The loop's lists, in the order a frame goes through them.
// EndOfFrame waits are run apart, by the EndOfFrame phase.
enum class WaitKind : uint8_t { Frames, ScaledTime, RealTime, Predicate, EndOfFrame, Parked };

class WaitNode {
 public:
  WaitNode() = default;
  // Awaitables are moved only before they suspend; a linked node never moves.
  WaitNode(WaitNode&& other) noexcept
      : dueFrame_(other.dueFrame_),
        dueTime_(other.dueTime_),
        predicate_(std::move(other.predicate_)),
        expect_(other.expect_),
        error_(std::move(other.error_)) {}
  WaitNode& operator=(WaitNode&&) = delete;
  virtual ~WaitNode();

  bool linked() const { return loop_ != nullptr; }
  // The wait will never end: leave everything and let the frame go (for
  // the registries that hold waits: the loop, completion sources).
  void Abandon();

 protected:
  template <class P>
  void Hold(std::coroutine_handle<P> h) {
    handle_ = h;
    frame_ = detail::FrameOf(h);
  }
  void Link(MainLoop& loop, WaitKind kind);
  void Unlink();
  // Resumes the held coroutine, which may free this node: nothing of it is
  // touched afterwards.
  void Wake();
  // True while the loop evaluates this node's predicate.
  bool polling() const;

  // What the loop compares, by kind.
  int64_t dueFrame_ = 0;
  double dueTime_ = 0;
  std::shared_ptr<const std::function<bool()>> predicate_;
  bool expect_ = true;
  bool canceledInPoll_ = false;
  // Rethrown by the awaiter when set (a cancellation, a throwing predicate).
  std::exception_ptr error_;

 private:
  friend class MainLoop;
  // Leaves every registry besides the loop's lists (token, completion source).
  virtual void Detach() {}

  std::coroutine_handle<> handle_;
  detail::AsyncFrame* frame_ = nullptr;
  MainLoop* loop_ = nullptr;
  WaitNode* prev_ = nullptr;
  WaitNode* next_ = nullptr;
  WaitKind kind_ = WaitKind::Parked;
};

}  // namespace engine
