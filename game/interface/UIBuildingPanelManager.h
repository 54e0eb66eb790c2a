// The building panel: the selected building's name and level with the next
// level's price and build time, in one of three forms (information, upgrade,
// a running upgrade), and its buttons (UIBuildingPanelButtonManager). It
// opens on OnOpenBuildingPanel as the BuildingInfo panel of the button-action
// hub, so the action bar closes and the map takes no input while it shows,
// and it hides when any other panel opens.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIBuildingPanelType.h"
#include "game/village/hubs/UIButtonActionManager.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace InVillage::Buildings {
class BuildingSharedData;
}

namespace InGameUI {

class UIBuildingPanelButtonManager;

class UIBuildingPanelManager : public engine::MonoBehaviour {
 public:
  using SharedData = InVillage::Buildings::BuildingSharedData;

  void Construct(InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                 InVillage::UIButtonActionManager* uiButtonActionManager);

  // Fills the panel for the building in that form (not Initialize: the
  // injection would take that name for its own).
  void InitializePanel(SharedData* sharedData, InVillage::UIBuildingPanelType type);
  void SetBaseData(SharedData* sharedData, InVillage::UIBuildingPanelType type);
  // Hides the panel and tells the hub the BuildingInfo panel closed.
  void ClosePanel();
  bool IsOpen() const;

  // Builds the panel (hidden) under a canvas.
  static UIBuildingPanelManager* CreateOn(engine::GameObject* canvas);

  // Authored.
  UIBuildingPanelButtonManager* buttonManager = nullptr;
  engine::GameObject* panel = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::ui::Text* levelText = nullptr;
  engine::ui::Text* upgradeAmount = nullptr;
  engine::ui::Text* buildTime = nullptr;
  engine::ui::Button* closeButton = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnOpenBuildingInfoPanelHandler(SharedData* sharedData, InVillage::UIBuildingPanelType type);

  InVillage::UIBuildingButtonActionManager* _uiBuildingButtonActionManager = nullptr;
  InVillage::UIButtonActionManager* _buttonActionManager = nullptr;
  std::vector<engine::Subscription> _subscriptions;
  std::vector<engine::Subscription> _buttonSubscriptions;
};

}  // namespace InGameUI
