// The build menu's buttons: shows those of one category. Wall kinds show
// under Defence as well.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/common/BuildingCategory.h"

namespace InGameUI {

class UINewBuildButtonManager;

class UIBuildingsMenuController final : public engine::MonoBehaviour {
 public:
  void ShowBuildings(Global::Data::BuildingCategory category);

  // Authored: every build button of the menu.
  std::vector<UINewBuildButtonManager*> uiNewBuildButtonManagers;
};

}  // namespace InGameUI
