// The laboratory research panel: one item per researchable kind with its
// level and the price of its next research, the running research and its gem
// finish. The laboratory registers with it when it is loaded or placed; the
// barracks sets `villageBarracks`. The panel keeps the saved research record:
// every change of it is written at once.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/BarracksSoldier.h"
#include "game/data/container/GameDataContainer.h"
#include "game/interface/services/ILaboratoryPanel.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/hubs/UILaboratorySoldierCreateData.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine
// The injected services are included whole: a binding of the manager
// resolves its injection method's parameters wherever it is bound.
namespace Global::Data {
class BuildingDynamicDataProvider;
class SoldierDynamicDataProvider;
class SoldierStaticDataWriter;
}  // namespace Global::Data
namespace InVillage {
namespace Buildings {
class VillageBarracks;
class VillageLaboratory;
}  // namespace Buildings
}  // namespace InVillage

namespace InGameUI {

class IUILaboratorySoldier;
class UILaboratorySoldierResearchSystem;

class UILaboratoryPanelManager : public engine::MonoBehaviour, public ILaboratoryPanel {
 public:
  using BarracksSoldier = Global::Data::BarracksSoldier;

  // Barbarian, Archer, Giant, Goblin, WallBreaker, Wizard, in item order.
  static const std::vector<BarracksSoldier>& ResearchableSoldiers();
  static bool IsResearchable(BarracksSoldier soldier);

  void Construct(InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                 InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                 InVillage::UIButtonActionManager* uiButtonActionManager,
                 InVillage::VillageCurrencyManager* villageCurrencyManager,
                 InVillage::UIArmyActionManager* armyActionManager, Global::Data::GameDataContainer* gameDataContainer);

  void AssignLaboratory(InVillage::Buildings::VillageLaboratory* villageLaboratory) override;
  // A destroyed laboratory leaves the panel (nothing when another one is kept).
  void ReleaseLaboratory(InVillage::Buildings::VillageLaboratory* villageLaboratory) override;
  InVillage::Buildings::VillageLaboratory* Laboratory() const { return _villageLaboratory; }
  // A research runs (its saved date is set).
  bool LaboratoryIsResearching() const;
  // The kind under research; meaningful only while one runs.
  BarracksSoldier ResearchedSoldier() const;
  // The laboratory's level, 0 without one.
  int LaboratoryLevel() const;

  // Set by the barracks when it registers, cleared when it goes.
  void AssignBarracks(InVillage::Buildings::VillageBarracks* barracks) override { villageBarracks = barracks; }
  void ReleaseBarracks(InVillage::Buildings::VillageBarracks* barracks) override {
    if (villageBarracks == barracks) villageBarracks = nullptr;
  }
  InVillage::Buildings::VillageBarracks* villageBarracks = nullptr;

  // Gives every item the record of its kind at the player's level.
  void Initialize();
  void LaboratorySoldierButtonInitialize() { Initialize(); }
  // The record of the research from `level` to the next one. A level
  // outside the table reads its nearest row (logged once per kind); at the
  // last level the price and time are 0 (see IsMaxLevel).
  InVillage::UILaboratorySoldierCreateData CreateLaboratorySoldierCreateData(BarracksSoldier barackSoldier, int level);
  // The kind has no row after `level`.
  bool IsMaxLevel(BarracksSoldier soldier, int level) const;
  // The player's level of the kind; 1 when it has no record (logged).
  int SoldierLevel(BarracksSoldier soldier) const;

  void UpdateCondition();
  // Hides the panel and announces the close.
  void ClosePanel();
  bool LaboratoryPopupEnabled() const;

  // The record of a research that starts now, written at once.
  void WriteResearch(BarracksSoldier soldier, const std::string& dateTime);
  // Empties the record without granting anything (a saved research that
  // cannot go on), written at once.
  void ClearResearch();

  InVillage::UIArmyActionManager* ArmyActionManager() const { return _armyActionManager; }
  Global::Data::BuildingDynamicDataProvider* BuildingDynamicDataProvider() const { return buildingDynamicDataProvider; }
  Global::Data::SoldierDynamicDataProvider* SoldierDynamicDataProvider() const { return soldierDynamicDataProvider; }
  InVillage::Buildings::VillageLaboratory* VillageLaboratory() const { return _villageLaboratory; }
  InVillage::VillageCurrencyManager* VillageCurrencyManager() const { return _villageCurrencyManager; }
  const std::vector<IUILaboratorySoldier*>& Items() const { return _laboratorySoldiers; }

  // Builds the hidden panel, its items, the running-research area with the
  // gem finish and the research system under the canvas; fills `manager`
  // when given (the scene's), else adds one.
  static UILaboratoryPanelManager* CreateOn(engine::GameObject* canvas, UILaboratoryPanelManager* manager = nullptr);

  // Authored.
  engine::GameObject* panel = nullptr;
  engine::GameObject* laboratorySoldierParent = nullptr;
  Global::Data::BuildingDynamicDataProvider* buildingDynamicDataProvider = nullptr;
  Global::Data::SoldierStaticDataWriter* soldierStaticData = nullptr;
  Global::Data::SoldierDynamicDataProvider* soldierDynamicDataProvider = nullptr;
  engine::ui::Button* closeButton = nullptr;
  UILaboratorySoldierResearchSystem* researchSystem = nullptr;

 private:
  void OnOpenLaboratoryPanelHandler();
  void OnPanelOpenButtonClickHandler(int panelType);
  void OnLaboratorySoldierResearchStartHandler(const InVillage::UILaboratorySoldierCreateData& data);
  void OnLaboratoryResearchDoneHandler(BarracksSoldier soldier);
  void Save();
  void CollectItems();

  std::vector<IUILaboratorySoldier*> _laboratorySoldiers;
  InVillage::Buildings::VillageLaboratory* _villageLaboratory = nullptr;
  InVillage::InVillageBuildingsUpgradeAction* _inVillageBuildingsUpgradeAction = nullptr;
  InVillage::UIBuildingButtonActionManager* _uiBuildingButtonActionManager = nullptr;
  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  InVillage::VillageCurrencyManager* _villageCurrencyManager = nullptr;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  Global::Data::GameDataContainer* _gameDataContainer = nullptr;
  std::vector<engine::Subscription> _subscriptions;
  engine::Subscription _closeClick;
  // Kinds whose saved level lies outside their table, already reported.
  mutable std::set<BarracksSoldier> _reportedLevels;
};

}  // namespace InGameUI
