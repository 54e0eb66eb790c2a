/*
 * Copies the runner's hooks into the game's own options struct, connects the backend with the URL
 * and the clean-start flag, and installs the game only after Connect has returned.
 */
#include "app/GameInstall.h"

#include "app/GameBackend.h"

#include "game/scenes/GameScenes.h"

namespace app {

void InstallStockade(const GameHooks& hooks) {
  Scenes::GameInstallOptions options;
  options.cleanStart = hooks.cleanStart;
  options.report = hooks.report;
  options.addQuitCondition = hooks.addQuitCondition;
  options.removeQuitCondition = hooks.removeQuitCondition;
  options.failStartup = hooks.failStartup;
  options.failQuit = hooks.failQuit;
  GameBackend::Current().Connect(hooks.backendUrl, hooks.cleanStart);
  Scenes::InstallGame(options);
}

}  // namespace app
