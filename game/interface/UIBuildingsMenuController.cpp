/*
 * Switches each build button's object on or off by its type's category, so one call settles the
 * whole menu.
 */
#include "game/interface/UIBuildingsMenuController.h"

#include "engine/core/GameObject.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/UINewBuildButtonManager.h"

namespace InGameUI {

using Global::Data::BuildingCategory;

void UIBuildingsMenuController::ShowBuildings(BuildingCategory category) {
  for (UINewBuildButtonManager* button : uiNewBuildButtonManagers) {
    if (!button) continue;
    const Global::Data::BuildingTypeData* type = button->TypeData();
    // A button without type data is hidden. The Wall rule is one-way: asking for Wall shows no
    // Defence kinds.
    const bool shown = type && (type->category == category ||
                                (category == BuildingCategory::Defence && type->category == BuildingCategory::Wall));
    button->gameObject()->SetActive(shown);
  }
}

}  // namespace InGameUI
