/*
 * Sets up the laboratory panel and the soldier info panel on the canvas, reusing a laboratory
 * manager found anywhere in the scene, even on an inactive object.
 */
#include "game/scenes/village/VillageLaboratoryPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/interface/UISoldierDeckManager.h"
#include "game/interface/UISoldierInfoPanelController.h"

namespace Scenes {

void VillageLaboratoryPanel::CreateOn(engine::GameObject* canvas) {
  InGameUI::UILaboratoryPanelManager* manager = nullptr;
  if (engine::Scene* scene = canvas->scene())
    for (engine::GameObject* root : scene->GetRootGameObjects())
      if (!manager) manager = root->GetComponentInChildren<InGameUI::UILaboratoryPanelManager>(true);
  // The manager passed in is null when the search found none; the returned one is used from here
  // on.
  manager = InGameUI::UILaboratoryPanelManager::CreateOn(canvas, manager);
  auto* info = InGameUI::UISoldierInfoPanelController::CreateOn(canvas);
  // It opens over the laboratory panel and the deck page.
  info->coveredPanels.push_back(manager->panel);
  // Finds the deck page only if it was built earlier; otherwise just the laboratory panel is
  // listed.
  if (auto* deck = canvas->GetComponentInChildren<InGameUI::UISoldierDeckManager>(true))
    info->coveredPanels.push_back(deck->panel);
}

}  // namespace Scenes
