// Writes the run's output lines: one per progress report of the start-up
// data loader ("progress 0.30") and one per game state entered ("state
// InVillage"), one per battle finish ("battle Victory"), and hands a failed start-up's message on. Lives on the loading
// scene's kept object, so it reports for the rest of the run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/events/GameEvents.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/common/WarGameState.h"

namespace Core {
class GameDataManager;
}

namespace Scenes {

class RunReporter final : public engine::MonoBehaviour {
 public:
  // Injection method.
  void Construct(Core::GameDataManager* gameDataManager);

  // "battle Victory" or "battle Defeat"; other states are not a finish.
  void ReportBattle(WarZone::WarGameState state) const;
  // The run's reporter, on the kept objects; null when none is there.
  static RunReporter* Find();

  // Either may be empty.
  std::function<void(const std::string& line)> report;
  std::function<void(const std::string& message)> failStartup;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Report(const std::string& line) const;

  std::unique_ptr<Events::GenericEventHandler<Events::GameStateEnterEvent>> _stateHandler;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Scenes
