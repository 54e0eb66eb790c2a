/*
 * Moves a suspended coroutine in and out of the main loop's lists and ends its wait by resuming or
 * abandoning it.
 */
#include "engine/async/WaitNode.h"

#include "engine/async/MainLoop.h"

namespace engine {

WaitNode::~WaitNode() { Unlink(); }

void WaitNode::Link(MainLoop& loop, WaitKind kind) {
  Unlink();
  kind_ = kind;
  loop.Append(this);
}

void WaitNode::Unlink() {
  if (loop_) loop_->Remove(this);
}

bool WaitNode::polling() const { return loop_ && loop_->polling_ == this; }

void WaitNode::Wake() {
  Unlink();
  // Copied to locals because resuming may free this node; clearing the handle makes a second Wake
  // do nothing.
  std::coroutine_handle<> h = handle_;
  detail::AsyncFrame* frame = frame_;
  handle_ = {};
  if (!h) return;
  if (frame)
    frame->Resume(h);
  else
    h.resume();
}

void WaitNode::Abandon() {
  Unlink();
  Detach();
  detail::AsyncFrame* frame = frame_;
  handle_ = {};
  // A foreign coroutine cannot be freed from here; it simply never resumes.
  if (frame) frame->Abandon();
}

}  // namespace engine
