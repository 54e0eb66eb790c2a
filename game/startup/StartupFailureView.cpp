#include "game/startup/StartupFailureView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/startup/GameDataManager.h"

namespace Core {

void StartupFailureView::Construct(GameDataManager* gameDataManager) {
  _gameDataManager = gameDataManager;
  gameDataManager->OnLoadFailed.Add([this](const std::string& text) { Show(text); }, this);
}

// Also for a component that never awoke: the loader must not call it later.
StartupFailureView::~StartupFailureView() {
  if (GameDataManager* loader = _gameDataManager.get()) loader->OnLoadFailed.RemoveOwner(this);
}

void StartupFailureView::Show(const std::string& text) {
  if (!message) return;
  message->text = "The game could not start.\n" + text;
  message->gameObject()->SetActive(true);
}

}  // namespace Core
