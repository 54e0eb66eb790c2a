/*
 * Runs each scene change as a coroutine in a fixed order: renew the shared token, load the scene,
 * check that this loader still lives, then set any music, publish the state and open the curtain
 * where one is used. State listeners are therefore told only once the new scene is there.
 * Construct must come before Start and before a load, as these use the injected objects directly.
 */
#include "game/startup/SceneLoader.h"

#include <string>

#include "engine/async/OperationAwaiter.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "game/core/transition/CloudTransition.h"
#include "game/startup/audio/AudioManager.h"

namespace Core {

void SceneLoader::Construct(CloudTransition* cloudTransition, AudioManager* audioManager) {
  _cloudTransition = cloudTransition;
  _audioManager = audioManager;
}

void SceneLoader::Start() { _audioManager->Initialize(); }

void SceneLoader::RenewLoaderToken() {
  // A function-local static is initialised once, so the reset is registered at the first renewal
  // and not again, however many loads or loaders follow.
  static const bool resetRegistered = [] {
    engine::ProcessState::RegisterReset([] { LoaderTokenSource = engine::CancellationTokenSource(); });
    return true;
  }();
  (void)resetRegistered;
  // Cancelling must come before the replacement: afterwards the old source could no longer be
  // reached from here, and work under its token would run on.
  LoaderTokenSource.Cancel();
  LoaderTokenSource = engine::CancellationTokenSource();
}

engine::Task<> SceneLoader::LoadSingle(std::string_view name) {
  // Copied into the coroutine's frame, because the view's characters need not last until the error
  // text is built after the await.
  const std::string sceneName(name);
  auto operation = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
  co_await operation;
  // The operation can finish without a scene, so the result is tested; throwing here keeps the
  // callers from going on to music and state.
  if (!operation->scene()) throw engine::LookupError("Scene '" + sceneName + "' could not be loaded");
}

void SceneLoader::PublishGameState(GameStateEnum state) {
  Events::GameStateEnterEvent e;
  e.CurrentState = state;
  Events::EventBusProvider::Instance().Publish(e);
}

// Each await may outlive this loader (its object destroyed meanwhile): the
// sequence then stops there.
engine::Task<> SceneLoader::LoadInVillageScene(bool useClouds) {
  engine::WeakRef<SceneLoader> self(this);
  RenewLoaderToken();
  if (useClouds) {
    co_await _cloudTransition->BringClouds();
    if (!self) co_return;
  }
  OnLoadScene.Invoke(GameStateEnum::InVillage);
  co_await LoadSingle(kVillageScene);
  if (!self) co_return;
  // The buses were opened before the player's data was read.
  _audioManager->ApplySavedVolumes();
  _audioManager->MainMusic();
  PublishGameState(GameStateEnum::InVillage);
  // No check of self is needed after this await, since nothing of the loader is used any more.
  if (useClouds) co_await _cloudTransition->HideClouds();
}

// The task is dropped, so the caller learns neither when the load ends nor whether it failed.
void SceneLoader::LoadWarZoneScene() { RunWarZoneLoad().Forget(); }

engine::Task<> SceneLoader::RunWarZoneLoad() {
  engine::WeakRef<SceneLoader> self(this);
  RenewLoaderToken();
  co_await LoadSingle(kWarZoneScene);
  if (!self) co_return;
  _audioManager->AttackMusic();
  PublishGameState(GameStateEnum::WarZone);
  co_await _cloudTransition->HideClouds();
}

// Unlike the other two loads, this one asks for no change of music.
engine::Task<> SceneLoader::LoadAttackWaitingScene() {
  engine::WeakRef<SceneLoader> self(this);
  RenewLoaderToken();
  co_await LoadSingle(kAttackWaitingScene);
  if (!self) co_return;
  PublishGameState(GameStateEnum::UnderAttack);
  co_await _cloudTransition->HideClouds();
}

}  // namespace Core
