/*
 * Runs coroutines on behalf of components and frees them when they end or their owner goes. Start
 * files a record under its owner and runs the body until it first suspends; later resumptions that
 * go through a promise with a record come back to RunSegment, which counts the segments on the
 * stack. Stop frees a suspended routine at once but only marks a running one, leaving RunSegment
 * to free it. Events hooked once per owner call StopAll when the component is disabled or
 * destroyed.
 */
#include "engine/async/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/async/MainLoop.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace detail {

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  if (!owner) throw ArgumentError("StartRoutine needs an owner");
  if (!routine.h_) return {};
  if (!owner->isActiveAndEnabled()) {
    std::string name = owner->gameObject() ? owner->gameObject()->name() : owner->name();
    Debug::LogError("Routine not started: '" + name + "' is not active and enabled", owner);
    return {};
  }
  Owner& entry = Hook(owner);
  auto record = std::make_shared<RoutineRecord>();
  record->runner = this;
  record->key = owner;
  record->owner = WeakRef<Component>(owner);
  record->root = std::exchange(routine.h_, {});
  record->root.promise().record_ = record.get();
  // Filed before the first segment runs, so that StopAll finds the routine if its own body calls
  // it. `entry` is not used after this, since running the body may erase it.
  entry.routines.push_back(record);
  RoutineHandle handle{record};
  RunSegment(record.get(), record->root);
  return handle;
}

void RoutineRunner::Stop(Component* owner, const RoutineHandle& handle) {
  auto record = handle.record_.lock();
  if (record && record->key == owner && record->runner == this) Stop(record);
}

void RoutineRunner::StopAll(Component* owner) {
  Owner* entry = Find(owner);
  if (!entry) return;
  // Freeing a frame may start routines on this owner again.
  auto routines = std::move(entry->routines);
  entry->routines.clear();
  for (auto& r : routines) Stop(r);
}

void RoutineRunner::Stop(const std::shared_ptr<RoutineRecord>& record) {
  if (record->finished) return;
  if (record->running > 0)
    record->stopRequested = true;
  else
    Finish(record);
}

void RoutineRunner::RunSegment(RoutineRecord* raw, std::coroutine_handle<> h) {
  // Finish drops the list's reference to the record; this one keeps it alive for the lines after
  // the resume.
  std::shared_ptr<RoutineRecord> record = raw->shared_from_this();
  if (record->finished) return;
  // An owner freed without its destroy event (it never awoke) stops its routines here.
  if (!record->owner.alive() || record->stopRequested) {
    Stop(record);
    return;
  }
  ++record->running;
  h.resume();
  --record->running;
  // Segments nest when one frame of a routine resumes another: the count goes 1, 2, 1, 0, and the
  // root is freed only at 0, when none of its frames is left on the stack.
  if (record->running == 0 && !record->finished && (record->stopRequested || record->root.done())) Finish(record);
}

// `record` must not refer into the owner's list, because the erase below would change it under the
// reference; callers pass a pointer of their own.
void RoutineRunner::Finish(const std::shared_ptr<RoutineRecord>& record) {
  if (record->finished) return;
  // Set first, because destroying the frame runs destructors that may call back into Stop.
  record->finished = true;
  auto it = owners_.find(record->key);
  if (it != owners_.end()) std::erase(it->second.routines, record);
  if (auto root = std::exchange(record->root, {})) root.destroy();
}

void RoutineRunner::DestroyAll() {
  // Freeing a frame can start new routines, which land in the emptied map, so this repeats until a
  // pass adds none.
  while (!owners_.empty()) {
    auto owners = std::move(owners_);
    owners_.clear();
    for (auto& [key, entry] : owners) {
      // The hooks go with the entry; they hold the component's events weakly.
      entry.disabledHook.Reset();
      entry.destroyedHook.Reset();
      for (auto& r : entry.routines) {
        r->finished = true;
        if (auto root = std::exchange(r->root, {})) root.destroy();
      }
    }
  }
}

size_t RoutineRunner::count() const {
  size_t n = 0;
  for (auto& [key, entry] : owners_) n += entry.routines.size();
  return n;
}

RoutineRunner::Owner* RoutineRunner::Find(Component* owner) {
  auto it = owners_.find(owner);
  if (it == owners_.end()) return nullptr;
  if (it->second.ref.get() == owner) return &it->second;
  // The entry of a freed component whose address came back: its routines are orphans.
  auto stale = std::move(it->second.routines);
  owners_.erase(it);
  for (auto& r : stale) Stop(r);
  return nullptr;
}

RoutineRunner::Owner& RoutineRunner::Hook(Component* owner) {
  if (Owner* found = Find(owner)) return *found;
  Owner& entry = owners_[owner];
  entry.ref = WeakRef<Component>(owner);
  // Held weakly, so an event raised after the runner is gone does nothing.
  std::weak_ptr<RoutineRunner> weak = weak_from_this();
  entry.disabledHook = owner->onDisabled().Add([weak, owner] {
    if (auto runner = weak.lock()) runner->StopAll(owner);
  });
  entry.destroyedHook = owner->onDestroyed().Add([weak, owner] {
    if (auto runner = weak.lock()) {
      runner->StopAll(owner);
      runner->owners_.erase(owner);
    }
  });
  return entry;
}

}  // namespace detail

void Routine::promise_type::unhandled_exception() noexcept {
  // An awaited frame keeps its error for the continuation; without one, the error is logged below
  // and goes no further.
  if (continuation_) {
    error_ = std::current_exception();
    return;
  }
  const Object* context = record_ ? record_->owner.get() : nullptr;
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogException(e, context);
  } catch (...) {
    Debug::LogError("Exception: unknown exception in a routine", context);
  }
}

void Routine::promise_type::Resume(std::coroutine_handle<> h) {
  if (record_)
    record_->runner->RunSegment(record_, h);
  else
    h.resume();
}

void Routine::promise_type::Abandon() {
  // Stops the whole routine, not only the frame whose wait was abandoned.
  if (record_) record_->runner->Stop(record_->shared_from_this());
}

bool RoutineHandle::IsRunning() const {
  auto record = record_.lock();
  return record && !record->finished;
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
  return MainLoop::Current().routines().Start(owner, std::move(routine));
}

void StopRoutine(Component* owner, const RoutineHandle& handle) {
  if (Application* app = Application::TryCurrent())
    if (MainLoop* loop = app->TryService<MainLoop>()) loop->routines().Stop(owner, handle);
}

void StopAllRoutines(Component* owner) {
  if (Application* app = Application::TryCurrent())
    if (MainLoop* loop = app->TryService<MainLoop>()) loop->routines().StopAll(owner);
}

}  // namespace engine
