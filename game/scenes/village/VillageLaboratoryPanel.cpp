#include "game/scenes/village/VillageLaboratoryPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/interface/UISoldierInfoPanelController.h"

namespace Scenes {

void VillageLaboratoryPanel::CreateOn(engine::GameObject* canvas) {
  InGameUI::UILaboratoryPanelManager* manager = nullptr;
  if (engine::Scene* scene = canvas->scene())
    for (engine::GameObject* root : scene->GetRootGameObjects())
      if (!manager) manager = root->GetComponentInChildren<InGameUI::UILaboratoryPanelManager>(true);
  InGameUI::UILaboratoryPanelManager::CreateOn(canvas, manager);
  InGameUI::UISoldierInfoPanelController::CreateOn(canvas);
}

}  // namespace Scenes
