/*
 * Keeps the one registered barracks, pairs the trainable kinds with the unit buttons found under
 * the panel, and shows or hides that panel. AssignBarracks starts the layout:
 * SoldiersButtonInitialize makes a record per kind with CreateBarackSoldierData and hands it to a
 * button together with this panel, whose BarracksLevel the button reads back. Construct must come
 * before the first registration, since the buttons take the army hub and the balance data during
 * that layout. A finished barracks upgrade only unlocks buttons; it doesn't rebuild them.
 */
#include "game/interface/UIBarracksPanelManager.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/core/GameObject.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "game/data/types/SoldierTypeData.h"
#include "game/data/types/SoldierTypeDataProvider.h"
#include "game/interface/UIBarackSoldier.h"
#include "game/village/army/VillageBarracks.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"

namespace InGameUI {

using Global::Data::BarracksSoldier;
using InVillage::UIPanelEnum;

// The order matters to the layout: kind i goes to the i-th button found under the panel, so
// Barbarian takes index 0 and Wizard index 6. Inserting a kind moves the ones after it to other
// buttons.
const std::vector<BarracksSoldier>& UIBarracksPanelManager::TrainableSoldiers() {
  static const std::vector<BarracksSoldier> kinds{
      BarracksSoldier::Barbarian,   BarracksSoldier::Archer,  BarracksSoldier::Giant, BarracksSoldier::Goblin,
      BarracksSoldier::WallBreaker, BarracksSoldier::Balloon, BarracksSoldier::Wizard};
  return kinds;
}

void UIBarracksPanelManager::Construct(InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                                       InVillage::UIBuildingButtonActionManager* buildingButtonActionManager,
                                       InVillage::UIButtonActionManager* uiButtonActionManager,
                                       Global::Data::GameDataContainer* gameData,
                                       InVillage::UIArmyActionManager* armyActionManager) {
  _upgradeAction = inVillageBuildingsUpgradeAction;
  _buildingButtonActionManager = buildingButtonActionManager;
  _uiButtonActionManager = uiButtonActionManager;
  _armyActionManager = armyActionManager;
  if (gameData) {
    _buildingDynamicDataProvider = gameData->userBuildingDynamicDataProvider;
    _soldierDynamicDataProvider = gameData->soldierDynamicDataProvider;
    _soldierStaticData = gameData->soliderStaticDataProvider;
    _soldierTypeDataProvider = gameData->soliderTypeDataProvider;
  }
  if (_upgradeAction)
    _upgradeEnd = _upgradeAction->OnBarracksUpgradeEnd.Add([this](int level) { OnBarracksUpgradeEndHandler(level); });
  if (_buildingButtonActionManager)
    _openBarracks = _buildingButtonActionManager->OnOpenBarracksPanel.Add(
        [this](InVillage::Buildings::BuildingSharedData* data) { OnOpenBarracksPanelHandler(data); });
  if (_uiButtonActionManager)
    _panelOpen = _uiButtonActionManager->OnPanelOpenButtonClick.Add(
        [this](UIPanelEnum type) { OnPanelOpenButtonClickHandler(type); });
}

void UIBarracksPanelManager::AssignBarracks(InVillage::Buildings::VillageBarracks* villageBarracks) {
  if (trainTroopsButton && !trainTroopsButton->activeSelf()) trainTroopsButton->SetActive(true);
  // Must be stored before the layout runs, because BarracksLevel reads it there; otherwise the
  // locks would come from the previous barracks, or from level 0.
  _villageBarracks = villageBarracks;
  _unitButtons = TrainableSoldiers();
  SoldiersButtonInitialize();
}

void UIBarracksPanelManager::ReleaseBarracks(InVillage::Buildings::VillageBarracks* villageBarracks) {
  // Guards a replacement: if B registered after A, a late release of A must not drop B.
  if (_villageBarracks != villageBarracks) return;
  _villageBarracks = nullptr;
  _unitButtons.clear();
}

int UIBarracksPanelManager::BarracksLevel() const {
  if (!_villageBarracks) return 0;
  auto* shared = _villageBarracks->SharedData();
  // A barracks whose shared or dynamic data is missing counts as level 0, like no barracks at all.
  return shared && shared->DynamicData ? shared->DynamicData->commonContent.level : 0;
}

void UIBarracksPanelManager::SoldiersButtonInitialize() {
  _uiBarackSoldiers.clear();
  if (barackSoldierPanel)
    for (UIBarackSoldier* button : barackSoldierPanel->GetComponentsInChildren<UIBarackSoldier>(true))
      _uiBarackSoldiers.push_back(button);
  const auto& kinds = TrainableSoldiers();
  const int level = BarracksLevel();
  // Stops at the shorter list: with five buttons only the first five kinds are laid out, and
  // buttons beyond the seventh get no record.
  for (size_t i = 0; i < kinds.size() && i < _uiBarackSoldiers.size(); ++i) {
    IUIBarackSoldier* button = _uiBarackSoldiers[i];
    // Goes first because SetCanCreate compares the level with the requirement in the record stored
    // here.
    button->InitializeButton(CreateBarackSoldierData(kinds[i]), _armyActionManager, this);
    button->SetBarrackSoldier(kinds[i]);
    button->SetCanCreate(level);
  }
}

InVillage::UIBarracksSoldierCreateData UIBarracksPanelManager::CreateBarackSoldierData(BarracksSoldier kind) const {
  InVillage::UIBarracksSoldierCreateData record;
  record.barracksSoldier = kind;
  if (_soldierStaticData) {
    const Global::Data::SoldierData& data = _soldierStaticData->GetSoldierData(kind);
    record.createTime = data.barracksStaticData.barracksAvailableTrainingTime;
    record.defaultCreateTime = record.createTime;
    record.capacity = data.barracksStaticData.housingSpace;
    // The first level entry decides the unlock; a kind with no level entries keeps the record's
    // default requirement.
    if (!data.soldierLevelData.empty())
      record.barackSoldierBarackLevelRequired = data.soldierLevelData.front().barracksContent.barracksLevelRequired;
  }
  if (_soldierTypeDataProvider) {
    try {
      record.soldierSprite = engine::Sprite::Get(_soldierTypeDataProvider->GetData(kind).GetSoldierSpriteForUI(true));
    } catch (const engine::LookupError&) {
      // No type for the kind: the button shows its name alone.
    }
  }
  record.inProduction = false;
  return record;
}

void UIBarracksPanelManager::OnOpenBarracksPanelHandler(InVillage::Buildings::BuildingSharedData* /*sharedData*/) {
  OpenPanel();
}

void UIBarracksPanelManager::OpenPanel() {
  // This panel hears its own announcement too; its handler lets Barracks pass, so opening doesn't
  // hide it.
  if (_uiButtonActionManager) _uiButtonActionManager->OnPanelOpenButtonClick.Invoke(UIPanelEnum::Barracks);
  if (panel) panel->SetActive(true);
}

void UIBarracksPanelManager::OnPanelOpenButtonClickHandler(UIPanelEnum panelType) {
  if (panelType != UIPanelEnum::Barracks && panel) panel->SetActive(false);
}

void UIBarracksPanelManager::ClosePanel() {
  if (panel) panel->SetActive(false);
  if (_uiButtonActionManager) _uiButtonActionManager->OnPanelCloseButtonClick.Invoke(UIPanelEnum::BuildingInfo);
}

bool UIBarracksPanelManager::IsOpen() const { return panel && panel->activeInHierarchy(); }

void UIBarracksPanelManager::OnBarracksUpgradeEndHandler(int level) {
  // Compares with the level the event brings, not with BarracksLevel: at level 3, kinds requiring
  // 1 to 3 are unlocked and the rest stay as they are. Repeating it on an unlocked button changes
  // nothing.
  for (IUIBarackSoldier* button : _uiBarackSoldiers)
    if (button->BarracksLevelRequired() <= level) button->OnBarracksUpgradeEnd();
}

}  // namespace InGameUI
