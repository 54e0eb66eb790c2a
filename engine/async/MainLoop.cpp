#include "engine/async/MainLoop.h"

#include <exception>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/RoutineRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Frame times are sums of float deltas; a delay of exactly n frames' worth
// must not miss its frame by a rounding error.
constexpr double kTimeSlack = 1e-6;

void LogCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("Exception: unknown exception in a continuation");
  }
}
}  // namespace

MainLoop::MainLoop() : app_(&Application::Current()), routines_(std::make_shared<detail::RoutineRunner>()) {
  hook_ = app_->AddFrameHook(FramePhase::Tasks, [this] { Tick(); });
  endOfFrameHook_ = app_->AddFrameHook(FramePhase::EndOfFrame, [this] { TickEndOfFrame(); });
}

MainLoop::~MainLoop() {
  tearingDown_ = true;
  hook_.Reset();
  endOfFrameHook_.Reset();
  routines_->DestroyAll();
  // Freeing one frame can free others (or, through a destructor, start new
  // waits), so always take the first node left.
  for (size_t k = 0; k < kKinds; ++k)
    while (WaitNode* node = lists_[k].head) node->Abandon();
  routines_->DestroyAll();
}

MainLoop& MainLoop::Current() { return Application::Current().Service<MainLoop>(); }

void MainLoop::Append(WaitNode* node) {
  List& list = lists_[static_cast<size_t>(node->kind_)];
  node->loop_ = this;
  node->next_ = nullptr;
  node->prev_ = list.tail;
  if (list.tail)
    list.tail->next_ = node;
  else
    list.head = node;
  list.tail = node;
  ++list.size;
}

void MainLoop::Remove(WaitNode* node) {
  List& list = lists_[static_cast<size_t>(node->kind_)];
  if (cursor_ == node) cursor_ = node->next_;
  if (polling_ == node) polling_ = nullptr;
  if (node->prev_)
    node->prev_->next_ = node->next_;
  else
    list.head = node->next_;
  if (node->next_)
    node->next_->prev_ = node->prev_;
  else
    list.tail = node->prev_;
  node->prev_ = node->next_ = nullptr;
  node->loop_ = nullptr;
  --list.size;
}

void MainLoop::Tick() {
  if (ticking_ || tearingDown_) return;
  ticking_ = true;
  // Markers close each list as it stands now: what is added behind them
  // while the pass runs waits for the next frame.
  WaitNode ends[4];
  for (size_t k = 0; k < 4; ++k) ends[k].Link(*this, static_cast<WaitKind>(k));
  for (size_t k = 0; k < 4; ++k) Run(static_cast<WaitKind>(k), ends[k]);
  ticking_ = false;
  try {
    afterWaits_.Invoke();
  } catch (...) {
    LogCurrentException();
  }
}

void MainLoop::TickEndOfFrame() {
  if (endingFrame_ || tearingDown_) return;
  endingFrame_ = true;
  // A wait begun by a continuation woken here is for the next frame's end.
  WaitNode end;
  end.Link(*this, WaitKind::EndOfFrame);
  Run(WaitKind::EndOfFrame, end);
  endingFrame_ = false;
}

void MainLoop::Run(WaitKind kind, WaitNode& end) {
  cursor_ = lists_[static_cast<size_t>(kind)].head;
  while (cursor_ && cursor_ != &end) {
    WaitNode* node = cursor_;
    cursor_ = node->next_;
    if (Due(node)) Fire(node);
  }
  cursor_ = nullptr;
  end.Unlink();
}

bool MainLoop::Due(WaitNode* node) {
  switch (node->kind_) {
    case WaitKind::Frames:
      return Time::frameCount() >= node->dueFrame_;
    case WaitKind::ScaledTime:
      return Time::timeAsDouble() + kTimeSlack >= node->dueTime_;
    case WaitKind::RealTime:
      return Clock::Current().RealSeconds() + kTimeSlack >= node->dueTime_;
    case WaitKind::Predicate: {
      // The copy keeps the predicate alive even if it frees its own frame.
      auto predicate = node->predicate_;
      bool expect = node->expect_;
      polling_ = node;
      bool result = false;
      std::exception_ptr error;
      try {
        result = (*predicate)();
      } catch (...) {
        error = std::current_exception();
      }
      if (polling_ != node) return false;  // the node went away meanwhile
      polling_ = nullptr;
      if (error) {
        node->error_ = error;
        return true;
      }
      if (node->canceledInPoll_) {
        node->error_ = std::make_exception_ptr(OperationCanceledException());
        return true;
      }
      return result == expect;
    }
    case WaitKind::EndOfFrame:
      return true;
    case WaitKind::Parked:
      return false;
  }
  return false;
}

void MainLoop::Fire(WaitNode* node) {
  try {
    node->Wake();
  } catch (...) {
    LogCurrentException();
  }
}

}  // namespace engine
