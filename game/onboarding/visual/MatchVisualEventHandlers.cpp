/*
 * Ties two waiting steps to battle-state events. Each creates its event handler in OnStart and
 * destroys it in OnEnd, so it reacts only during its own run. The first step releases a registered
 * ID, while the second polls a flag that its handler clears.
 */
#include "game/onboarding/visual/MatchVisualEventHandlers.h"

#include <functional>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"

namespace DynamicVisualEventSystem {

using StateHandler = Events::GenericEventHandler<Events::InWarGameStateEvent>;

void MatchStartWaitVisualEventHandler::OnStart() {
  AddID(GetInstanceID());
  _inWarGameStateEventHandler =
      std::make_unique<StateHandler>([this](Events::InWarGameStateEvent& e) { WarGameStateEventHandle(e); });
}

void MatchStartWaitVisualEventHandler::WarGameStateEventHandle(Events::InWarGameStateEvent& event) {
  // Other states leave the ID registered, so the step goes on waiting.
  if (event.WarGameState() == WarZone::WarGameState::Victory) RemoveID(GetInstanceID());
}

bool MatchStartWaitVisualEventHandler::WaitChecker() {
  // Applied before the base check, so the objects are set again even on the check that ends the
  // wait, undoing changes made to them since the previous one.
  ObjcetStateUpdate();
  return BaseVisualEvent::WaitChecker();
}

void MatchStartWaitVisualEventHandler::ObjcetStateUpdate() {
  engine::Debug::Log("ObjcetStateUpdate():::::", this);
  for (engine::GameObject* object : uiObjects) {
    if (!object) throw engine::InvalidOperationError("The match-start step lists an empty object");
    object->SetActive(isActive);
  }
}

void MatchStartWaitVisualEventHandler::OnEnd() { _inWarGameStateEventHandler.reset(); }

void MatchFinishVisualEventHandler::OnStart() {
  // Set before the handler exists, so an event that arrives afterwards cannot have its false
  // overwritten.
  _isMatchFinishWaiter = true;
  _inWarGameStateEventHandler =
      std::make_unique<StateHandler>([this](Events::InWarGameStateEvent& e) { WarGameStateEventHandle(e); });
}

void MatchFinishVisualEventHandler::WarGameStateEventHandle(Events::InWarGameStateEvent&) {
  _isMatchFinishWaiter = false;
}

engine::Task<> MatchFinishVisualEventHandler::OnWait() {
  // Despite its name, IsMatchFinish returns true while the event is still awaited, which is the
  // sense WaitWhile needs.
  std::function<bool()> waiting = [this] { return IsMatchFinish(); };
  co_await engine::WaitWhile(waiting, engine::GetCancellationTokenOnDestroy(this));
}

void MatchFinishVisualEventHandler::OnEnd() { _inWarGameStateEventHandler.reset(); }

}  // namespace DynamicVisualEventSystem
