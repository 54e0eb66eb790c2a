/*
 * Routes a tab click through ButtonOnClick, which first sets the look of each tab and then has the
 * menu controller filter its build buttons; showing the bar takes the same path with Army.
 */
#include "game/interface/UIBuildingsBarManager.h"

#include "game/interface/UIBuildingsBarButton.h"
#include "game/interface/UIBuildingsMenuController.h"

namespace InGameUI {

using Global::Data::BuildingCategory;

void UIBuildingsBarManager::Awake() {
  for (UIBuildingsBarButton* button : buttons)
    if (button) button->AddListener([this](BuildingCategory category) { ButtonOnClick(category); });
}

void UIBuildingsBarManager::OnEnable() { ButtonOnClick(BuildingCategory::Army); }

void UIBuildingsBarManager::ButtonOnClick(BuildingCategory category) {
  for (UIBuildingsBarButton* button : buttons)
    if (button) button->SetActiveStatus(button->Category() == category);
  if (menuController) menuController->ShowBuildings(category);
}

}  // namespace InGameUI
