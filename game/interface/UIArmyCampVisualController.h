// The army camp panel's look: it opens the panel from an army camp's action
// bar entry, hides it when another panel opens, and switches between viewing
// (the edit button) and editing (the cancel and save buttons).
#pragma once

#include <vector>

#include "engine/core/Event.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace InVillage {
class UIArmyActionManager;
class UIBuildingButtonActionManager;
class UIButtonActionManager;
}  // namespace InVillage

namespace InGameUI {

class UIArmyCampVisualController {
 public:
  void Initialize(InVillage::UIArmyActionManager* armyActionManager,
                  InVillage::UIBuildingButtonActionManager* buildingButtonActionManager,
                  InVillage::UIButtonActionManager* uiButtonActionManager);

  void OnEditArmyButtonClickHandler();
  void OnCancelEditButtonClickHandler();
  void OnSaveEditButtonButtonClickHandler();
  void ClosePanel();
  bool IsOpen() const;
  bool IsEditing() const;

  // Authored.
  engine::ui::Button* editArmyButton = nullptr;
  engine::ui::Button* cancelEditButton = nullptr;
  engine::ui::Button* saveEditButton = nullptr;
  engine::GameObject* approvePanel = nullptr;
  engine::GameObject* panel = nullptr;

 private:
  void ShowEditing(bool editing);

  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  InVillage::UIBuildingButtonActionManager* _buildingButtonActionManager = nullptr;
  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InGameUI
