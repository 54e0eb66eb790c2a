/*
 * Brings the game from the loading scene to the village in one coroutine begun by Start, while two
 * handlers held between OnEnable and OnDisable look after the quit and failed writes. An exception
 * from a step ends up in the catch at the coroutine's end, which passes it to Fail. Construct must
 * have run before the village step, which uses the scene loader directly.
 */
#include "game/startup/GameDataManager.h"

#include <exception>
#include <string>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/data/save/GameDataSaveLoadSystem.h"
#include "game/startup/PreloadManager.h"
#include "game/startup/SceneLoader.h"

namespace Core {

void GameDataManager::Construct(SceneLoader* sceneLoader, Global::Data::StolenCurrenciesHolder* stolenCurrenciesHolder,
                                Global::Data::GameDataContainer* gameDataContainer) {
  _sceneLoader = sceneLoader;
  _stolenCurrenciesHolder = stolenCurrenciesHolder;
  _gameDataContainer = gameDataContainer;
}

void GameDataManager::TakeInStolenLoot() {
  if (!_stolenCurrenciesHolder || !_stolenCurrenciesHolder->HoldsLoot()) return;
  auto* provider = _gameDataContainer ? _gameDataContainer->currencyDataProvider : nullptr;
  if (!provider) return;
  // An exception must not leave this method: the quit handler calls it just before the save, which
  // would then be skipped.
  try {
    (void)_stolenCurrenciesHolder->TakeInto(*provider);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("The battle's loot could not be taken in at the quit: ") + e.what(), this);
  }
}

void GameDataManager::OnEnable() {
  // With no save system there is nothing to hand the quit to, so neither handler is added;
  // Initialize reports that case as a failure.
  if (!saveLoadSystem) return;
  auto* system = saveLoadSystem;
  quitHandler_ = engine::Application::Current().quitting().Add([this, system] {
    TakeInStolenLoot();
    system->OnApplicationQuitHandler().Forget();
  });
  saveFailedHandler_ = system->SaveFailed().Add([] {
    // The sender is looked up when the write fails, not when the handler is added, so one that
    // appears later is still found.
    if (auto* sender = StaticNotificationSender::Instance())
      sender->MessageSender(Notification::ConstNotificationMessages::THE_GAME_COULD_NOT_BE_SAVED);
  });
}

void GameDataManager::OnDisable() {
  quitHandler_.Reset();
  saveFailedHandler_.Reset();
  if (saveLoadSystem) saveLoadSystem->RemoveListeners();
}

void GameDataManager::Start() { Initialize().Forget(); }

// The loader may go while a step runs (its object destroyed): the sequence
// then ends after that step.
engine::Task<> GameDataManager::Initialize() {
  engine::WeakRef<GameDataManager> self(this);
  // Only the delay takes this token and ends by an exception when the loader is destroyed. The
  // other awaits run to their end, so each is followed by a check of self before a member is
  // touched again.
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  try {
    OnLoadProgressMoved.Invoke(0.0f);
    Events::GameStateEnterEvent loading;
    loading.CurrentState = GameStateEnum::Loading;
    Events::EventBusProvider::Instance().Publish(loading);
    OnLoadProgressMoved.Invoke(0.3f);
    // Caught below like other failures, so listeners get 0 and 0.3 and then OnLoadFailed with this
    // text.
    if (!saveLoadSystem) throw engine::InvalidOperationError("The start-up data loader has no save system");
    saveLoadSystem->StartTaskRunner();
    co_await engine::Delay(0.1f, token);
    OnLoadProgressMoved.Invoke(0.6f);
    const PreloadManager* preload = PreloadManager::Instance();
    // Kept in a local because it is needed again after the load. Without a preload manager the
    // start is not clean and saved data is used.
    const bool clean = preload && preload->StartWithCleanData;
    co_await saveLoadSystem->TryLoadOrCreateData(clean);
    if (!self) co_return;
    // Done before the village loads, so that scene finds no saved step from the earlier player.
    if (clean) ForgetVisualTutorialSteps();
    OnLoadProgressMoved.Invoke(0.95f);
    if (beforeVillageLoad) {
      co_await beforeVillageLoad();
      if (!self) co_return;
    }
    // Without clouds this task ends once the village is loaded and its state published, so 1 is
    // not reported before then.
    co_await _sceneLoader->LoadInVillageScene(false);
    if (!self) co_return;
    OnLoadProgressMoved.Invoke(1.0f);
  } catch (const engine::OperationCanceledException&) {
    // Ended with this loader.
  } catch (const std::exception& e) {
    // Fail uses this object's event, so a failure that arrives after its destruction is dropped.
    if (self) Fail(e.what());
  }
}

// The keys built here are "02_VillageStateIndex" and "03_WarzoneStateIndex"; they must match the
// ones under which the steps are saved, or a clean start would resume midway.
void GameDataManager::ForgetVisualTutorialSteps() {
  // A clean start is a new player, whose tutorial in each scene begins at its
  // first step: the keys are the scene's name and "StateIndex".
  for (const char* scene : {SceneLoader::kVillageScene, SceneLoader::kWarZoneScene})
    engine::PlayerPrefs::DeleteKey(std::string(scene) + "StateIndex");
  engine::PlayerPrefs::Save();
}

void GameDataManager::SetProgress(float progress) { OnLoadProgressMoved.Invoke(engine::Mathf::Clamp01(progress)); }

void GameDataManager::Fail(const std::string& message) {
  engine::Debug::LogError("Start-up failed: " + message, this);
  OnLoadFailed.Invoke(message);
}

}  // namespace Core
