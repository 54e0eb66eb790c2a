/*
 * Queues functions under a mutex from any thread and runs them in the Tasks phase. Posters reach
 * the queue through a weak pointer to the state, and the closed flag turns away one that still got
 * hold of it during teardown.
 */
#include "engine/async/MainThreadDispatcher.h"

#include <exception>
#include <thread>
#include <utility>

#include "engine/core/Console.h"
#include "engine/core/Time.h"

namespace engine {

bool MainThreadDispatcher::Poster::Post(std::function<void()> fn) const {
  auto state = state_.lock();
  if (!state) return false;
  std::lock_guard lock(state->mutex);
  if (state->closed) return false;
  // Time is the main thread's; a worker's post is simply due at the next drain.
  int64_t notBefore = std::this_thread::get_id() == state->mainThread ? Time::frameCount() + 1 : 0;
  state->items.push_back({std::move(fn), notBefore});
  return true;
}

MainThreadDispatcher::MainThreadDispatcher() : state_(std::make_shared<State>()) {
  // Post compares the calling thread with this one, so the dispatcher must be built on the main
  // thread.
  state_->mainThread = std::this_thread::get_id();
  hook_ = Application::Current().AddFrameHook(FramePhase::Tasks, [this] { Drain(); });
}

MainThreadDispatcher::~MainThreadDispatcher() {
  hook_.Reset();
  std::vector<State::Item> dropped;
  {
    std::lock_guard lock(state_->mutex);
    state_->closed = true;
    dropped.swap(state_->items);
  }
  // Destroyed here, outside the lock: their captures may post or lock again.
}

MainThreadDispatcher& MainThreadDispatcher::Current() { return Application::Current().Service<MainThreadDispatcher>(); }

void MainThreadDispatcher::Post(std::function<void()> fn) { poster().Post(std::move(fn)); }

bool MainThreadDispatcher::empty() const {
  std::lock_guard lock(state_->mutex);
  return state_->items.empty();
}

void MainThreadDispatcher::Drain(bool all) {
  std::vector<State::Item> due;
  {
    std::lock_guard lock(state_->mutex);
    const int64_t frame = Time::frameCount();
    std::vector<State::Item> later;
    for (auto& item : state_->items) {
      // An item posted on the main thread in frame 10 carries 11 and stays queued through frame
      // 10; a worker's carries 0 and passes at once.
      if (all || item.notBeforeFrame <= frame)
        due.push_back(std::move(item));
      else
        later.push_back(std::move(item));
    }
    state_->items.swap(later);
  }
  // Run without the lock, since a function may post, which takes the same mutex; what it posts
  // waits in items for another drain, even with all.
  for (auto& item : due) {
    try {
      item.fn();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogError("Exception: unknown exception in a posted function");
    }
  }
}

}  // namespace engine
