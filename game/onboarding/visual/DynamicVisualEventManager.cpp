/*
 * Runs a list of child steps in sequence as the wait of one parent step, and forwards the parent's
 * own start, update and end to events bound by the scene. The start and finish announcements
 * bracket the children, so listeners such as the tutorial manager learn of a completed run only
 * when no child has failed.
 */
#include "game/onboarding/visual/DynamicVisualEventManager.h"

#include "engine/async/OperationCanceledException.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"

namespace DynamicVisualEventSystem {

engine::Event<DynamicVisualEventManager*>& DynamicVisualEventManager::StartVisualEvent() {
  static engine::Event<DynamicVisualEventManager*> event;
  return event;
}

engine::Event<DynamicVisualEventManager*>& DynamicVisualEventManager::FinishVisualEvent() {
  static engine::Event<DynamicVisualEventManager*> event;
  return event;
}

void DynamicVisualEventManager::VisualManagerPlay() { OnPlay().Forget(); }

engine::Task<> DynamicVisualEventManager::RunActions() {
  engine::WeakRef<DynamicVisualEventManager> self(this);
  StartVisualEvent().Invoke(this);
  // The count is read again before each entry: a child may change the list.
  for (size_t i = 0; i < VisualEvents.size(); ++i) {
    BaseVisualEvent* visualEvent = VisualEvents[i];
    if (!visualEvent) continue;
    if (visualEvent == this) {
      // Awaiting its own OnPlay here would make the run wait on itself, so the entry is logged and
      // skipped.
      engine::Debug::LogError("You're looping yourself!!!!!!!", this);
      continue;
    }
    co_await visualEvent->OnPlay();
    // The manager may have been destroyed while the child played. This check comes before the loop
    // reads VisualEvents again, and throwing also keeps the finish event from being raised.
    if (!self) throw engine::OperationCanceledException();
  }
  FinishVisualEvent().Invoke(this);
}

engine::Task<> DynamicVisualEventManager::OnWait() { co_await RunActions(); }

void DynamicVisualEventManager::OnStart() { OnPlayEvent.Invoke(); }

void DynamicVisualEventManager::OnUpdate() { OnUpdateEvent.Invoke(); }

void DynamicVisualEventManager::OnEnd() { OnEndEvent.Invoke(); }

}  // namespace DynamicVisualEventSystem
