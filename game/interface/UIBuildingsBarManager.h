// The build menu's tab bar: a tab's click marks that tab and shows its
// category's buttons. It opens on Army each time it is shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/common/BuildingCategory.h"

namespace InGameUI {

class UIBuildingsBarButton;
class UIBuildingsMenuController;

class UIBuildingsBarManager final : public engine::MonoBehaviour {
 public:
  void ButtonOnClick(Global::Data::BuildingCategory category);

  // Authored.
  UIBuildingsMenuController* menuController = nullptr;
  std::vector<UIBuildingsBarButton*> buttons;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace InGameUI
