/*
 * Implements the steps driven by player input. The button step waits on a registered ID that the
 * click removes, while the tap and shop steps replace the default wait with a shared polling loop.
 * The map step only passes its flag to the input hub, and the shop step also borrows the scroll
 * view's elasticity for the length of its run.
 */
#include "game/onboarding/visual/InputVisualEventHandlers.h"

#include <functional>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/village/hubs/MapInputAction.h"

namespace DynamicVisualEventSystem {

namespace {
engine::Task<> WaitForPress(engine::Component* owner) {
  // The condition is inverted because WaitWhile continues as long as it is true. A button already
  // held down does not end the wait; it takes a new press. The token ends the wait if the owner is
  // destroyed.
  std::function<bool()> waiting = [] { return !engine::Input::GetMouseButtonDown(0); };
  co_await engine::WaitWhile(waiting, engine::GetCancellationTokenOnDestroy(owner));
}
}  // namespace

void ButtonVisualEventHandler::OnStart() {
  if (!clickButton) throw engine::InvalidOperationError("The button step has no button");
  AddID(GetInstanceID());
  clickSubscription_ = clickButton->onClick.Add([this] { ButtonClicked(); });
  clickButton->gameObject()->SetActive(isStartOpen);
}

void ButtonVisualEventHandler::ButtonClicked() {
  RemoveID(GetInstanceID());
  // One press is enough, so the step stops listening until the next OnStart subscribes again.
  clickSubscription_.Reset();
}

void ButtonVisualEventHandler::OnEnd() {
  if (!clickButton) throw engine::InvalidOperationError("The button step has no button");
  clickButton->gameObject()->SetActive(isFinishClose);
}

bool BasicInputVisualEventHandler::GetInput() { return !engine::Input::GetMouseButtonDown(0); }

engine::Task<> BasicInputVisualEventHandler::OnWait() { co_await WaitForPress(this); }

void MapMoveInputVisualEventHandler::OnStart() {
  if (!_mapInputAction) throw engine::InvalidOperationError("The map-move step has no map input hub");
  // Nobody listening is fine: the camera then simply was not held.
  _mapInputAction->OnHoldInput.Invoke(isInputFree);
}

bool ShopInputVisualEventHandler::GetInput() { return !engine::Input::GetMouseButtonDown(0); }

void ShopInputVisualEventHandler::OnStart() {
  if (!scrollRect) throw engine::InvalidOperationError("The shop step has no scroll view");
  _prevElasticity = scrollRect->elasticity;
  scrollRect->elasticity = 0.0f;
  _elasticityTaken = true;
}

void ShopInputVisualEventHandler::OnEnd() {
  // Without this guard, an end with no matching start would write a stale _prevElasticity,
  // initially 0, into the scroll view.
  if (!_elasticityTaken) return;
  // Cleared before restoring, so a second OnEnd does not overwrite an elasticity set since.
  _elasticityTaken = false;
  if (scrollRect) scrollRect->elasticity = _prevElasticity;
}

engine::Task<> ShopInputVisualEventHandler::OnWait() { co_await WaitForPress(this); }

}  // namespace DynamicVisualEventSystem
