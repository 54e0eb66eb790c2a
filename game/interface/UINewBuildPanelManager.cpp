/*
 * Switches one build button between its looks by turning lists of scene objects on and off and
 * swapping the material of its images. SetPanel picks a show list and a hide list by state,
 * applies both through PanelActivateProcess, then leaves the grey choice to UpdateMaterial. Empty
 * slots in the lists are skipped.
 */
#include "game/interface/UINewBuildPanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace InGameUI {

void UINewBuildPanelManager::OnEnable() {
  if (infoPanel) infoPanel->SetActive(false);
}

void UINewBuildPanelManager::SetPanel(UIBuildButtonPanelType type) {
  const std::vector<engine::GameObject*>* shown = nullptr;
  const std::vector<engine::GameObject*>* hidden = nullptr;
  switch (type) {
    case UIBuildButtonPanelType::Open:
      shown = &openPanelTypeObjectsForOpen;
      hidden = &openPanelTypeObjectsForClose;
      break;
    case UIBuildButtonPanelType::Limited:
      shown = &limitedPanelTypeObjectsForOpen;
      hidden = &limitedPanelTypeObjectsForClose;
      break;
    case UIBuildButtonPanelType::Closed:
      shown = &closedPanelTypeObjectsForOpen;
      hidden = &closedPanelTypeObjectsForClose;
      break;
    case UIBuildButtonPanelType::None:
      return;
  }
  _panelType = type;
  // Hiding runs last, so an object placed in both lists of one state ends up hidden.
  PanelActivateProcess(*shown, true);
  PanelActivateProcess(*hidden, false);
  // Limited and Closed both turn the images grey; Open alone restores the normal material.
  UpdateMaterial(type != UIBuildButtonPanelType::Open);
}

void UINewBuildPanelManager::PanelActivateProcess(const std::vector<engine::GameObject*>& panels, bool isActive) {
  for (engine::GameObject* panel : panels)
    if (panel) panel->SetActive(isActive);
}

void UINewBuildPanelManager::UpdateMaterial(bool grayScale) {
  const engine::ui::Material* material = grayScale ? grayScaleMaterial : normalMaterial;
  for (engine::ui::Image* image : images)
    if (image) image->material = material;
}

}  // namespace InGameUI
