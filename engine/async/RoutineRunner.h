// The bookkeeping behind StartRoutine: the routines of each owner, the
// hooks that stop them with it, and the one place that resumes them (so a
// routine stopped while it runs is freed as soon as it suspends). Owned by
// the MainLoop; engine-internal.
#pragma once

#include <coroutine>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::detail {

struct RoutineRecord : std::enable_shared_from_this<RoutineRecord> {
  RoutineRunner* runner = nullptr;
  Component* key = nullptr;
  WeakRef<Component> owner;
  std::coroutine_handle<Routine::promise_type> root;
  int running = 0;  // segments of it on the stack
  bool stopRequested = false;
  bool finished = false;
};

class RoutineRunner : public std::enable_shared_from_this<RoutineRunner> {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner() { DestroyAll(); }

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(Component* owner, const RoutineHandle& handle);
  void StopAll(Component* owner);
  // Resumes `h`, a frame of `record`'s routine, then frees the routine if it ended or was stopped.
  void RunSegment(RoutineRecord* record, std::coroutine_handle<> h);
  void Stop(const std::shared_ptr<RoutineRecord>& record);
  // Frees every routine without resuming it (teardown).
  void DestroyAll();
  size_t count() const;

 private:
  struct Owner {
    WeakRef<Component> ref;
    std::vector<std::shared_ptr<RoutineRecord>> routines;
    Subscription disabledHook;
    Subscription destroyedHook;
  };
  Owner* Find(Component* owner);
  Owner& Hook(Component* owner);
  void Finish(const std::shared_ptr<RoutineRecord>& record);

  std::unordered_map<Component*, Owner> owners_;
};

}  // namespace engine::detail
