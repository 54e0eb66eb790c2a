/*
 * Turns loader progress, entered game states and battle results into text lines for the report
 * callback, and passes load failures to failStartup. The loader subscriptions are held in a member
 * from Construct on, while the game state handler exists only between OnEnable and OnDisable.
 */
#include "game/scenes/RunReporter.h"

#include <cstdio>

#include "engine/core/Enum.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/startup/GameDataManager.h"

namespace Scenes {

void RunReporter::Construct(Core::GameDataManager* gameDataManager) {
  _subscriptions.push_back(gameDataManager->OnLoadProgressMoved.Add([this](float progress) {
    char line[32];
    // Two decimals, so 0.3 is written as "progress 0.30"; snprintf never writes past the 32 bytes.
    std::snprintf(line, sizeof line, "progress %.2f", static_cast<double>(progress));
    Report(line);
  }));
  _subscriptions.push_back(gameDataManager->OnLoadFailed.Add([this](const std::string& message) {
    if (failStartup) failStartup(message);
  }));
}

void RunReporter::OnEnable() {
  _stateHandler = std::make_unique<Events::GenericEventHandler<Events::GameStateEnterEvent>>(
      [this](Events::GameStateEnterEvent e) { Report("state " + engine::EnumName(e.CurrentState)); });
}

void RunReporter::OnDisable() { _stateHandler.reset(); }

void RunReporter::ReportBattle(WarZone::WarGameState state) const {
  if (state == WarZone::WarGameState::Victory || state == WarZone::WarGameState::Defeat)
    Report("battle " + engine::EnumName(state));
}

// Searches the kept scene only, with inactive objects included.
RunReporter* RunReporter::Find() {
  return engine::SceneManager::DontDestroyOnLoadScene().FindObjectOfType<RunReporter>(true);
}

void RunReporter::Report(const std::string& line) const {
  if (report) report(line);
}

}  // namespace Scenes
