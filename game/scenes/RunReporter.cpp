#include "game/scenes/RunReporter.h"

#include <cstdio>

#include "engine/core/Enum.h"
#include "game/startup/GameDataManager.h"

namespace Scenes {

RunReporter::~RunReporter() {
  if (Core::GameDataManager* loader = _gameDataManager.get()) {
    loader->OnLoadProgressMoved.RemoveOwner(this);
    loader->OnLoadFailed.RemoveOwner(this);
  }
}

void RunReporter::Construct(Core::GameDataManager* gameDataManager) {
  _gameDataManager = gameDataManager;
  gameDataManager->OnLoadProgressMoved.Add(
      [this](float progress) {
        char line[32];
        std::snprintf(line, sizeof line, "progress %.2f", static_cast<double>(progress));
        Report(line);
      },
      this);
  gameDataManager->OnLoadFailed.Add(
      [this](const std::string& message) {
        if (failStartup) failStartup(message);
      },
      this);
}

void RunReporter::OnEnable() {
  _stateHandler = std::make_unique<Events::GenericEventHandler<Events::GameStateEnterEvent>>(
      [this](Events::GameStateEnterEvent e) { Report("state " + engine::EnumName(e.CurrentState)); });
}

void RunReporter::OnDisable() { _stateHandler.reset(); }

void RunReporter::Report(const std::string& line) const {
  if (report) report(line);
}

}  // namespace Scenes
