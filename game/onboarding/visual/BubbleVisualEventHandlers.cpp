/*
 * Two steps for the common play sequence: one fills and shows the bubble at its start, the other
 * puts a tap in front of the inherited wait.
 */
#include "game/onboarding/visual/BubbleVisualEventHandlers.h"

#include <functional>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace DynamicVisualEventSystem {

void BubblePopUpVisualEventHandler::OnStart() {
  if (!_popUpText || !_popUpReference || !_popUpDatas)
    throw engine::InvalidOperationError("The bubble step lacks its bubble, its text element or its texts");
  _popUpText->text = _popUpDatas->DataContainer.GetData(_popUpValue).Text;
  _popUpReference->SetActive(true);
}

// Answers in the sense WaitWhile needs: true keeps waiting, and the frame of the press ends it.
bool BubblePopUpWaitInputVisualEventHandler::IsClick() { return !engine::Input::GetMouseButtonDown(0); }

engine::Task<> BubblePopUpWaitInputVisualEventHandler::OnWait() {
  std::function<bool()> waiting = [] { return IsClick(); };
  co_await engine::WaitWhile(waiting, engine::GetCancellationTokenOnDestroy(this));
  // Ids still listed after the tap keep holding the step.
  co_await BaseVisualEvent::OnWait();
}

}  // namespace DynamicVisualEventSystem
