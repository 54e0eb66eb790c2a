// The start-up data loader of the loading scene: when it starts it announces
// the Loading state, starts the local save writer, loads or creates the
// player's data and has the scene loader bring in the village, reporting its
// progress on the way (0, 0.3, 0.6, 0.95, 1).
//
// A failure ends the sequence at the failing step (no later report, no
// village): it goes to the console and to OnLoadFailed with its message.
// While enabled it hands the application's quit to the save writer, so that
// queued writes still go out, and tells the player "the game could not be
// saved" when a write fails; when disabled it detaches the save system's
// listeners. Loot still in the stolen-currency record at the quit (a battle
// left before the village took it in) goes into the balances first, so that
// the quit's writes save it.
#pragma once

#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include "game/data/container/GameDataContainer.h"
#include "game/data/container/StolenCurrenciesHolder.h"

namespace Global::GameDataLocalSystem {
class GameDataSaveLoadSystem;
}

namespace Core {

class SceneLoader;

class GameDataManager final : public engine::MonoBehaviour {
 public:
  // Injection method.
  void Construct(SceneLoader* sceneLoader, Global::Data::StolenCurrenciesHolder* stolenCurrenciesHolder,
                 Global::Data::GameDataContainer* gameDataContainer);

  // Authored.
  Global::GameDataLocalSystem::GameDataSaveLoadSystem* saveLoadSystem = nullptr;

  // The load progress, 0 to 1.
  engine::Event<float> OnLoadProgressMoved;
  // The start-up sequence failed with this message; nothing follows.
  engine::Event<const std::string&> OnLoadFailed;
  // Awaited after the player's data is read and before the village loads
  // (the backend login); none: the village follows at once.
  std::function<engine::Task<>()> beforeVillageLoad;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // The start-up sequence; nobody awaits it.
  engine::Task<> Initialize();
  // Raises OnLoadProgressMoved clamped to 0..1; the sequence reports its fixed values directly.
  void SetProgress(float progress);
  void Fail(const std::string& message);
  // Clears both scenes' saved visual-tutorial steps.
  static void ForgetVisualTutorialSteps();
  void TakeInStolenLoot();

  SceneLoader* _sceneLoader = nullptr;
  Global::Data::StolenCurrenciesHolder* _stolenCurrenciesHolder = nullptr;
  Global::Data::GameDataContainer* _gameDataContainer = nullptr;
  engine::Subscription quitHandler_;
  engine::Subscription saveFailedHandler_;
};

}  // namespace Core
