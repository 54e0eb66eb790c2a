// The building panel: the selected building's name, level, health and
// description with the next level's price and build time, in one of three
// forms (information, upgrade, a running upgrade); the category part is
// written by one setter per category (UIBuildingPanelSetters.h) and the
// buttons by UIBuildingPanelButtonManager. At the last level every form
// shows the present values and no next-level price, time or gain. It
// opens on OnOpenBuildingPanel as the BuildingInfo panel of the button-action
// hub, so the action bar closes and the map takes no input while it shows,
// and it hides when any other panel opens.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/CurrencyType.h"
#include "game/interface/UIBuildingPanelSetters.h"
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
class UIBuildingInfoRenderImageController;

// Switches the panel's rows for the builder hut.
class UIBuildingHutPanel : public engine::MonoBehaviour {
 public:
  void UpdatePanel(bool on);

  std::vector<engine::GameObject*> closedObjects;
  std::vector<engine::GameObject*> openedObjects;
};

class UIBuildingPanelManager : public engine::MonoBehaviour {
 public:
  using SharedData = InVillage::Buildings::BuildingSharedData;

  void Construct(InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                 InVillage::UIButtonActionManager* uiButtonActionManager);

  // Fills the panel for the building in that form (not Initialize: the
  // injection would take that name for its own).
  void InitializePanel(SharedData* sharedData, InVillage::UIBuildingPanelType type);
  void SetBaseData(SharedData* sharedData, InVillage::UIBuildingPanelType type);
  // Hides the category parts.
  void CloseAllPanel();
  // Hides the panel and tells the hub the BuildingInfo panel closed.
  void ClosePanel();
  bool IsOpen() const;

  // Builds the panel (hidden) under a canvas.
  static UIBuildingPanelManager* CreateOn(engine::GameObject* canvas);

  // Authored.
  UIBuildingPanelButtonManager* buttonManager = nullptr;
  engine::GameObject* panel = nullptr;
  std::vector<engine::GameObject*> panelParentObjects;
  UIBuildingResourcesPanel* resources = nullptr;
  UIBuildingDefencePanel* defence = nullptr;
  UIBuildingArmyPanel* army = nullptr;
  UIBuildingTrapPanel* trap = nullptr;
  UIBuildingTownHallPanelDataSetter* townHall = nullptr;
  UIBuildingHutPanel* hutPanel = nullptr;
  UIBuildingInfoRenderImageController* renderImage = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::ui::Text* healthText = nullptr;
  engine::ui::Text* upgradeAmount = nullptr;
  // The shown cost's currency, in place of its icon.
  engine::ui::Text* upgradeCurrencyText = nullptr;
  engine::ui::Text* buildTime = nullptr;
  engine::ui::Text* infoText = nullptr;
  // The price and time rows, hidden at the last level.
  std::vector<engine::GameObject*> nextLevelObjects;
  engine::ui::Button* closeButton = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnOpenBuildingInfoPanelHandler(SharedData* sharedData, InVillage::UIBuildingPanelType type);

  InVillage::UIBuildingButtonActionManager* _uiBuildingButtonActionManager = nullptr;
  InVillage::UIButtonActionManager* _buttonActionManager = nullptr;
  UIBuildingInfoPanelDataGetter _buildingPanelDataGetter;
  Global::Data::CurrencyType _currencyType = Global::Data::CurrencyType::Gold;
  std::vector<engine::Subscription> _subscriptions;
  std::vector<engine::Subscription> _buttonSubscriptions;
  engine::Subscription _conditionsRebuilt;
};

}  // namespace InGameUI
