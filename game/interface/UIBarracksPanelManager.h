// The barracks training panel. The barracks registers with it when it is
// loaded or placed; the panel keeps the last one and lays out its unit
// buttons, one per trainable kind in a fixed order, locked by the barracks
// level. It opens from the action bar's barracks button (and the
// train-troops button) as the Barracks panel of the panel hub and hides when
// any other panel opens. It also makes the training record of a kind.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/BarracksSoldier.h"
#include "game/interface/services/IBarracksPanel.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBarracksSoldierCreateData.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace engine {
class GameObject;
}
namespace Global::Data {
class BuildingDynamicDataProvider;
class SoldierDynamicDataProvider;
class SoldierStaticDataWriter;
class SoldierTypeDataProvider;
}  // namespace Global::Data
namespace InVillage {
namespace Buildings {
class BuildingSharedData;
class VillageBarracks;
}  // namespace Buildings
}  // namespace InVillage

namespace InGameUI {

class IUIBarackSoldier;

class UIBarracksPanelManager : public engine::MonoBehaviour, public IBarracksPanel {
 public:
  void Construct(InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                 InVillage::UIBuildingButtonActionManager* buildingButtonActionManager,
                 InVillage::UIButtonActionManager* uiButtonActionManager, Global::Data::GameDataContainer* gameData,
                 InVillage::UIArmyActionManager* armyActionManager);

  // The kinds the panel offers, in button order.
  static const std::vector<Global::Data::BarracksSoldier>& TrainableSoldiers();

  // Shows the train-troops button, keeps the barracks and rebuilds the unit
  // buttons; a later call replaces the barracks.
  void AssignBarracks(InVillage::Buildings::VillageBarracks* villageBarracks) override;
  // A destroyed barracks leaves the panel (nothing when another one is kept).
  void ReleaseBarracks(InVillage::Buildings::VillageBarracks* villageBarracks) override;
  // Gives button i the i-th kind, its record and its lock.
  void SoldiersButtonInitialize();
  // A new record of the kind from the balance table (all zero without one).
  InVillage::UIBarracksSoldierCreateData CreateBarackSoldierData(Global::Data::BarracksSoldier barracksSoldier) const;

  void OnOpenBarracksPanelHandler(InVillage::Buildings::BuildingSharedData* sharedData);
  void OnPanelOpenButtonClickHandler(InVillage::UIPanelEnum panelType);
  // Opens as the action bar's button does (the train-troops button).
  void OpenPanel();
  void ClosePanel();
  void OnBarracksUpgradeEndHandler(int level);
  bool IsOpen() const;

  // The registered barracks' saved level; 0 without one.
  int BarracksLevel() const;
  InVillage::Buildings::VillageBarracks* Barracks() const { return _villageBarracks; }
  InVillage::Buildings::VillageBarracks* VillageBarracks() const { return _villageBarracks; }
  Global::Data::BuildingDynamicDataProvider* BuildingDynamicDataProvider() const {
    return _buildingDynamicDataProvider;
  }
  Global::Data::SoldierDynamicDataProvider* SoldierDynamicDataProvider() const { return _soldierDynamicDataProvider; }
  InVillage::InVillageBuildingsUpgradeAction* InVillageBuildingsUpgradeAction() const { return _upgradeAction; }
  const std::vector<Global::Data::BarracksSoldier>& UnitButtons() const { return _unitButtons; }
  const std::vector<IUIBarackSoldier*>& SoldierButtons() const { return _uiBarackSoldiers; }

  // Authored.
  engine::GameObject* panel = nullptr;
  engine::GameObject* barackSoldierPanel = nullptr;
  // Hidden until a barracks exists.
  engine::GameObject* trainTroopsButton = nullptr;

 private:
  std::vector<IUIBarackSoldier*> _uiBarackSoldiers;
  InVillage::Buildings::VillageBarracks* _villageBarracks = nullptr;
  std::vector<Global::Data::BarracksSoldier> _unitButtons;
  InVillage::InVillageBuildingsUpgradeAction* _upgradeAction = nullptr;
  InVillage::UIBuildingButtonActionManager* _buildingButtonActionManager = nullptr;
  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  Global::Data::BuildingDynamicDataProvider* _buildingDynamicDataProvider = nullptr;
  Global::Data::SoldierDynamicDataProvider* _soldierDynamicDataProvider = nullptr;
  const Global::Data::SoldierStaticDataWriter* _soldierStaticData = nullptr;
  const Global::Data::SoldierTypeDataProvider* _soldierTypeDataProvider = nullptr;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  engine::Subscription _upgradeEnd;
  engine::Subscription _openBarracks;
  engine::Subscription _panelOpen;
};

}  // namespace InGameUI
