// Holds the battle's state for one battle scene. Only the halls write it:
// the opponent's fall writes Victory, the player's Defeat. Victory is final,
// so a late hit (an arrow in flight, a lit fuse) cannot turn a won battle
// into a lost one after its loot is written.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "game/battle/flow/WarGameState.h"

namespace Core {
class SceneLoader;
}

namespace WarZone {

class WarZoneFinishController {
 public:
  using Listener = std::function<void(WarGameState)>;

  void Construct(Core::SceneLoader* sceneLoader);

  WarGameState GameState() const { return _gameState; }
  // An equal value does nothing; else the value is stored, then every
  // listener hears it in the order they were added. One that throws is
  // reported on the console and the others still run.
  void SetGameState(WarGameState state);

  [[nodiscard]] engine::Subscription AddOnGameStateChangedAction(Listener listener);

 private:
  Core::SceneLoader* _sceneLoader = nullptr;  // kept for the scene's use
  WarGameState _gameState = WarGameState::NONE;
  engine::Event<WarGameState> _onGameStateChangedAction;
};

}  // namespace WarZone
