#include "app/GameInstall.h"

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
  Scenes::InstallGame(options);
}

}  // namespace app
