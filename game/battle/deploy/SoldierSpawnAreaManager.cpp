/*
 * Ties the deployment bar to the component's life: the buttons are generated on the first enable
 * only, while the game-ended listener is made on each enable and dropped on each disable.
 */
#include "game/battle/deploy/SoldierSpawnAreaManager.h"

#include "engine/core/GameObject.h"

namespace WarZone {

void SoldierSpawnAreaManager::OnEnable() {
  _gameEndedEventHandler = std::make_unique<Events::GenericEventHandler<Events::WinLoseGameEndedEvent>>(
      [this](Events::WinLoseGameEndedEvent& e) { GameEnded(e); });
  // Stays below the listener's creation, because a bar enabled again needs a new listener but no
  // new buttons.
  if (_generated) return;
  _generated = true;
  soldierSpawnGenerator.GenerateSoldierAreas();
  soldierSpawnGenerator.EditGridLayoutGroup();
}

void SoldierSpawnAreaManager::Start() {
  if (spawnPanelReference) spawnPanelReference->SetActive(true);
}

void SoldierSpawnAreaManager::OnDisable() { _gameEndedEventHandler.reset(); }

void SoldierSpawnAreaManager::GameEnded(Events::WinLoseGameEndedEvent&) {
  if (spawnPanelReference) spawnPanelReference->SetActive(false);
}

}  // namespace WarZone
