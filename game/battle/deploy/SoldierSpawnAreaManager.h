// The deployment bar's component: builds the bar when first enabled, shows
// its panel when it starts and hides it when the game-ended event comes.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/battle/deploy/SoldierSpawnGenerator.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"

namespace WarZone {

class SoldierSpawnAreaManager final : public engine::MonoBehaviour {
 public:
  void GameEnded(Events::WinLoseGameEndedEvent& e);

  SoldierSpawnGenerator& GetSoldierSpawnGenerator() { return soldierSpawnGenerator; }

  // Set on the scene.
  engine::GameObject* spawnPanelReference = nullptr;
  SoldierSpawnGenerator soldierSpawnGenerator;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  std::unique_ptr<Events::GenericEventHandler<Events::WinLoseGameEndedEvent>> _gameEndedEventHandler;
  // A bar enabled again keeps its buttons rather than adding a second set.
  bool _generated = false;
};

}  // namespace WarZone
