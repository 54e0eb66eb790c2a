/*
 * Implements small steps that apply one change in OnStart, to a panel, a text or a list of
 * objects, and test steps that log their callbacks. The changing steps throw on an unset target
 * instead of skipping it, so a scene wiring mistake shows when the step plays. Only the input test
 * step brings its own wait, which polls for a press.
 */
#include "game/onboarding/visual/SmallVisualEventHandlers.h"

#include <functional>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace DynamicVisualEventSystem {

void StorytellerVisualEventHandler::OnStart() {
  if (!storyTellerGirlPanel) throw engine::InvalidOperationError("The storyteller step has no panel");
  storyTellerGirlPanel->SetActive(isOpen);
}

void TextUpdateVisualEventHandler::OnStart() {
  if (!text) throw engine::InvalidOperationError("The text step has no text element");
  text->text = message;
}

void UIActivatorVisualEventHandler::OnStart() {
  for (engine::GameObject* object : uiObjects) {
    // Entries are checked one at a time, so the objects before an empty one have already been
    // switched when this throws.
    if (!object) throw engine::InvalidOperationError("The activator step lists an empty object");
    object->SetActive(isActive);
  }
}

void TestVisualEventHandler::OnStart() { engine::Debug::LogError("OnStart: " + eventName, this); }
void TestVisualEventHandler::OnUpdate() { engine::Debug::LogError("OnUpdate: " + eventName, this); }
void TestVisualEventHandler::OnEnd() { engine::Debug::LogError("OnEnd: " + eventName, this); }

// False only in the frame the button goes down; that false is what lets the WaitWhile in OnWait
// finish.
bool TestVisualInputEventHandler::GetInput() { return !engine::Input::GetMouseButtonDown(0); }
void TestVisualInputEventHandler::OnStart() { engine::Debug::Log("TestVisualInputEventHandler OnStart", this); }
void TestVisualInputEventHandler::OnUpdate() { engine::Debug::Log("TestVisualInputEventHandler OnUpdate", this); }
void TestVisualInputEventHandler::OnEnd() { engine::Debug::Log("TestVisualInputEventHandler OnEnd", this); }

engine::Task<> TestVisualInputEventHandler::OnWait() {
  std::function<bool()> waiting = [] { return GetInput(); };
  // The token ties the polling to this component, so destroying the step ends the wait.
  co_await engine::WaitWhile(waiting, engine::GetCancellationTokenOnDestroy(this));
}

}  // namespace DynamicVisualEventSystem
