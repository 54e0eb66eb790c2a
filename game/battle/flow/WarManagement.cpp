/*
 * Reacts to the battle state announced by WarZoneFinishController: it writes the loot texts, then
 * invokes the general finish hook, then the hook and sound for the result. Construct supplies the
 * services and subscribes, OnDisable ends the subscription, and BackToVillage starts the scene
 * load that leaves the battle. Missing services or texts are skipped one by one, so the rest of
 * the finish still runs.
 */
#include "game/battle/flow/WarManagement.h"

#include <exception>
#include <string>

#include "engine/core/Console.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/core/audio/GameSoundType.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/WarEvents.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/audio/AudioManager.h"

namespace WarZone {

namespace {

// A scene hook that throws goes to the console; the finish still sounds.
void InvokeHook(engine::Event<>& hook, const char* name, const engine::Object* context) {
  try {
    hook.Invoke();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("WarManagement: the ") + name + " hook failed: " + e.what(), context);
  }
}

}  // namespace

void WarManagement::Construct(Core::SceneLoader* sceneLoader, WarZoneFinishController* warZoneFinishController,
                              Global::Data::StolenCurrenciesHolder* stolenCurrenciesHolder,
                              Core::AudioManager* audioManager) {
  _sceneLoader = sceneLoader;
  _finishController = warZoneFinishController;
  _stolenCurrenciesHolder = stolenCurrenciesHolder;
  _audioManager = audioManager;
  // Dropped first, so that a second Construct without a finish controller does not leave the
  // former one calling this handler.
  _stateChanged.Reset();
  if (_finishController)
    _stateChanged =
        _finishController->AddOnGameStateChangedAction([this](WarGameState state) { OnGameStateChangeHandler(state); });
}

void WarManagement::Start() { Events::EventBusProvider::Instance().Publish(Events::PrepareWarStatusEvent(false)); }

void WarManagement::OnDisable() { _stateChanged.Reset(); }

void WarManagement::OnGameStateChangeHandler(WarGameState state) {
  // The loot is read at the moment of the state change, so it must be written to the holder before
  // the state is set. Without a holder both texts show 0.
  const int gold = _stolenCurrenciesHolder ? _stolenCurrenciesHolder->StolenGold : 0;
  const int elixir = _stolenCurrenciesHolder ? _stolenCurrenciesHolder->StolenElixir : 0;
  if (earningGoldText) earningGoldText->text = std::to_string(gold);
  if (earningElixirText) earningElixirText->text = std::to_string(elixir);
  InvokeHook(onFinish, "finish", this);
  if (state == WarGameState::Defeat) {
    InvokeHook(onDefeat, "defeat", this);
    if (_audioManager) _audioManager->PlaySfx(Core::GameSoundType::Lose);
  } else if (state == WarGameState::Victory) {
    InvokeHook(onVictory, "victory", this);
    if (_audioManager) _audioManager->PlaySfx(Core::GameSoundType::Victory);
  }
}

void WarManagement::BackToVillage() {
  if (_leaving || !_sceneLoader) return;
  // Set before the load begins and not cleared here, so one instance starts at most one load.
  _leaving = true;
  _sceneLoader->LoadInVillageScene(true).Forget();
}

}  // namespace WarZone
