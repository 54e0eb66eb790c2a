// The buttons of the building panel. In the upgrade form its upgrade button
// is where the player starts an upgrade: it makes sure a builder is free and
// asks the building's upgrade part to start; in the process form its gem
// finish ends the running job at once for the gems the seconds left cost.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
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

namespace Global::Data {
class BuildingDynamicDataProvider;
class GemDataProvider;
}  // namespace Global::Data

namespace InVillage::Buildings {
class BuildingSharedData;
class VillageBuilding;
}  // namespace InVillage::Buildings

namespace InGameUI {

class UIBuildingPanelManager;

class UIBuildingPanelButtonManager : public engine::MonoBehaviour {
 public:
  using SharedData = InVillage::Buildings::BuildingSharedData;

  void Construct(Global::Data::GameDataContainer* gameDataContainer,
                 InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                 InVillage::UIBuildingButtonActionManager* buttonActionManager,
                 InVillage::UIButtonActionManager* uiButtonActionManager,
                 InVillage::VillageWorkerSystemManager* villageWorkerSystemManager);

  // The shown building and form: the upgrade button shows unless the form is
  // Process (and only for a building with an upgrade part), the gem finish
  // only in the Process form, with its price.
  void SetData(SharedData* sharedData, InVillage::UIBuildingPanelType type);
  void OnUpgradeButtonClick();
  void OnUpgradeEndButtonCLick();
  // Shows or hides the description box.
  void OnInfoButtonClick();

  // The shown building; none once it went.
  SharedData* Current() const;

  // Authored.
  engine::GameObject* panel = nullptr;
  engine::GameObject* infoPanel = nullptr;
  engine::ui::Button* changeInfoPanelButton = nullptr;
  engine::ui::Button* infoButton = nullptr;
  engine::ui::Button* upgradeButton = nullptr;
  engine::ui::Button* upgradeEndButton = nullptr;
  engine::ui::Text* gemCountText = nullptr;
  // Set by the owning panel.
  UIBuildingPanelManager* panelManager = nullptr;

 protected:
  void Awake() override;

 private:
  Global::Data::GemDataProvider* Gems() const;

  InVillage::InVillageBuildingsUpgradeAction* _inVillageBuildingsUpgradeAction = nullptr;
  InVillage::UIBuildingButtonActionManager* _buttonActionManager = nullptr;
  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  InVillage::VillageWorkerSystemManager* _villageWorkerSystemManager = nullptr;
  engine::WeakRef<Global::Data::GemDataProvider> _gemDataProvider;
  engine::WeakRef<Global::Data::BuildingDynamicDataProvider> _buildingDynamicDataProvider;
  InVillage::UIBuildingPanelType _panelType = InVillage::UIBuildingPanelType::None;
  engine::WeakRef<InVillage::Buildings::VillageBuilding> _building;
  std::vector<engine::Subscription> _buttonSubscriptions;
};

}  // namespace InGameUI
