/*
 * Turns a load failure event into visible text: Construct subscribes, and a failure runs Show,
 * which replaces the text before activating its object, or does nothing without a text.
 */
#include "game/startup/StartupFailureView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/startup/GameDataManager.h"

namespace Core {

void StartupFailureView::Construct(GameDataManager* gameDataManager) {
  _subscriptions.push_back(gameDataManager->OnLoadFailed.Add([this](const std::string& text) { Show(text); }));
}

void StartupFailureView::Show(const std::string& text) {
  if (!message) return;
  message->text = "The game could not start.\n" + text;
  message->gameObject()->SetActive(true);
}

}  // namespace Core
