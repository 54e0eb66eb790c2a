/*
 * Keeps the battle state and passes each accepted change to its listeners, each wrapped so that
 * its exception stays its own.
 */
#include "game/battle/flow/WarZoneFinishController.h"

#include <exception>
#include <string>

#include "engine/core/Console.h"

namespace WarZone {

void WarZoneFinishController::Construct(Core::SceneLoader* sceneLoader) { _sceneLoader = sceneLoader; }

void WarZoneFinishController::SetGameState(WarGameState state) {
  if (state == _gameState) return;
  // Only Victory locks the state: Defeat followed by Victory is still accepted and announced.
  if (_gameState == WarGameState::Victory) return;
  // Stored before the call, so a listener that reads GameState() sees the new value.
  _gameState = state;
  _onGameStateChangedAction.Invoke(state);
}

engine::Subscription WarZoneFinishController::AddOnGameStateChangedAction(Listener listener) {
  if (!listener) return {};
  return _onGameStateChangedAction.Add([listener = std::move(listener)](WarGameState state) {
    try {
      listener(state);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("A listener of the battle state failed: ") + e.what());
    }
  });
}

}  // namespace WarZone
