/*
 * Both panels' overrides only forward here, so the show and return steps exist once.
 */
#include "game/battle/panels/UIPanelController.h"

#include "engine/core/GameObject.h"
#include "game/startup/SceneLoader.h"

namespace WarZone {

void UIPanelController::ActivatePanel() {
  if (_panelReference) _panelReference->SetActive(true);
}

void UIPanelController::LoadVillageOnce() {
  // Without a loader the flag stays clear, so a click after Construct still works.
  if (_isBackInProgress || !sceneLoader) return;
  _isBackInProgress = true;
  sceneLoader->LoadInVillageScene(true).Forget();
}

}  // namespace WarZone
