#include "game/interface/UIBuildingDownPanelManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/timers/GemPrice.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/BaseBuildingUpgrade.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/economy/CancelRefund.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/map/GameGrid.h"

namespace InGameUI {

using Global::Data::BuildingCategory;
using InVillage::UIBuildingPanelType;
using Notification::ConstNotificationMessages;

namespace {
void Notify(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}

int UniqueIdOf(const UIBuildingDownPanelManager::SharedData& sharedData) {
  return sharedData.DynamicData ? sharedData.DynamicData->commonContent.uniqueId : 0;
}

bool UpgradePartRuns(const UIBuildingDownPanelManager::SharedData& sharedData) {
  return sharedData.BuildingUpgrade && sharedData.BuildingUpgrade->IsInUpgradeProcess;
}
}  // namespace

std::string GemFinishLabel(int gems) { return "Finish (" + std::to_string(gems) + (gems == 1 ? " gem)" : " gems)"); }

RunningJobPrice PriceRunningJob(InVillage::Buildings::BuildingSharedData& shared) {
  RunningJobPrice price;
  int left = 0;
  price.building = shared.IsInBuildProcess(left);
  if (price.building) price.gems = Core::GemPriceForSeconds(left);
  price.upgrading = shared.IsInUpgradeProcess(left);
  if (price.upgrading) price.gems = Core::GemPriceForSeconds(left);
  return price;
}

void UIBuildingDownPanelManager::Construct(InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                                           InVillage::UIButtonActionManager* uiButtonActionManager,
                                           Global::Data::GameDataContainer* gameDataContainer,
                                           InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                                           InVillage::VillageCurrencyManager* villageCurrencyManager,
                                           InVillage::VillageWorkerSystemManager* villageWorkerSystemManager,
                                           InVillage::Map::GameGrid* gameGrid) {
  Unsubscribe();
  _uiBuildingButtonActionManager = uiBuildingButtonActionManager;
  _uiButtonActionManager = uiButtonActionManager;
  _inVillageBuildingsUpgradeAction = inVillageBuildingsUpgradeAction;
  _villageCurrencyManager = villageCurrencyManager;
  _villageWorkerSystemManager = villageWorkerSystemManager;
  _gameGrid = gameGrid;
  _gemDataProvider = gameDataContainer ? gameDataContainer->gemDataProvider : nullptr;
  _buildingDynamicDataProvider = gameDataContainer ? gameDataContainer->userBuildingDynamicDataProvider : nullptr;
  if (_uiBuildingButtonActionManager) {
    _subscriptions.push_back(
        _uiBuildingButtonActionManager->OnOpenBuildingDownPanel.Add([this](SharedData* d) { OpenPanel(d); }));
    _subscriptions.push_back(_uiBuildingButtonActionManager->OnCloseBuildingDownPanel.Add([this] { ClosePanel(); }));
  }
  if (_uiButtonActionManager)
    _subscriptions.push_back(
        _uiButtonActionManager->OnPanelOpenButtonClick.Add([this](InVillage::UIPanelEnum) { ClosePanel(); }));
  if (_inVillageBuildingsUpgradeAction) {
    _subscriptions.push_back(_inVillageBuildingsUpgradeAction->OnBuildingUpgradeEndAction.Add(
        [this](BuildingCategory category, int type, int) { RefreshFor(category, type); }));
    _subscriptions.push_back(_inVillageBuildingsUpgradeAction->OnBuildingBuildEndAction.Add(
        [this](BuildingCategory category, int type) { RefreshFor(category, type); }));
  }
}

void UIBuildingDownPanelManager::Unsubscribe() { _subscriptions.clear(); }

void UIBuildingDownPanelManager::Awake() {
  if (removeButton)
    _buttonSubscriptions.push_back(removeButton->onClick.Add([this] { RemoveObstacleButtonOnClick(); }));
  if (cancelRemoveButton)
    _buttonSubscriptions.push_back(cancelRemoveButton->onClick.Add([this] { CancelRemoveObstacleButtonOnClick(); }));
  if (upgradeButton) _buttonSubscriptions.push_back(upgradeButton->onClick.Add([this] { UpgradeButtonOnClick(); }));
  if (upgradeEndButton)
    _buttonSubscriptions.push_back(upgradeEndButton->onClick.Add([this] { UpgradeEndButtonOnClick(); }));
  if (upgradeCancelButton)
    _buttonSubscriptions.push_back(upgradeCancelButton->onClick.Add([this] { UpgradeCancelButtonOnClick(); }));
}

void UIBuildingDownPanelManager::OnDestroy() { Unsubscribe(); }

bool UIBuildingDownPanelManager::IsOpen() const { return panel && panel->activeSelf(); }

UIBuildingDownPanelManager::SharedData* UIBuildingDownPanelManager::Current() const {
  InVillage::Buildings::VillageBuilding* building = _building.get();
  return building && !building->gameObject()->IsDestroyRequested() ? building->SharedData() : nullptr;
}

void UIBuildingDownPanelManager::ShowButton(engine::ui::Button* button, bool show) {
  if (button) button->gameObject()->SetActive(show);
}

void UIBuildingDownPanelManager::OpenPanel(SharedData* sharedData) {
  if (!sharedData || !sharedData->VillageBuilding) return;
  _building = sharedData->VillageBuilding;
  const auto* type = sharedData->TypeData;
  const bool isObstacle = type && type->category == BuildingCategory::Obstacle;
  const bool removable = isObstacle && type->type != kRuinedTowerType;
  ShowButton(removeButton, removable && !sharedData->IsRemoving);
  ShowButton(cancelRemoveButton, removable && sharedData->IsRemoving);

  // An upgrade found over here ends in the query; the buttons then show the idle building.
  int buildLeft = 0;
  int upgradeLeft = 0;
  const bool building = !isObstacle && sharedData->IsInBuildProcess(buildLeft);
  const bool upgrading = !isObstacle && sharedData->IsInUpgradeProcess(upgradeLeft);
  const bool running = building || upgrading;
  const bool upgradable = !isObstacle && type && type->category != BuildingCategory::Uniques &&
                          sharedData->BuildingUpgrade && !UpgradePartRuns(*sharedData);
  ShowButton(upgradeButton, !running && upgradable);
  ShowButton(upgradeEndButton, running);
  ShowButton(upgradeCancelButton, running);
  if (running && gemCountText)
    gemCountText->text = GemFinishLabel(Core::GemPriceForSeconds(upgrading ? upgradeLeft : buildLeft));

  if (titleText && type) {
    const int level = sharedData->DynamicData ? sharedData->DynamicData->commonContent.level : 1;
    titleText->text = isObstacle ? type->buildingName : type->buildingName + " (level " + std::to_string(level) + ")";
  }
  if (panel) panel->SetActive(true);
}

void UIBuildingDownPanelManager::RefreshFor(BuildingCategory category, int type) {
  SharedData* current = Current();
  if (!current || !current->TypeData || !IsOpen()) return;
  if (current->TypeData->category == category && current->TypeData->type == type) OpenPanel(current);
}

void UIBuildingDownPanelManager::ClosePanel() {
  _building.reset();
  if (panel) panel->SetActive(false);
}

void UIBuildingDownPanelManager::RemoveObstacleButtonOnClick() {
  if (SharedData* current = Current(); current && _uiBuildingButtonActionManager)
    _uiBuildingButtonActionManager->OnRemoveObstacleClick.Invoke(current);
}

void UIBuildingDownPanelManager::CancelRemoveObstacleButtonOnClick() {
  if (SharedData* current = Current(); current && _uiBuildingButtonActionManager)
    _uiBuildingButtonActionManager->OnCloseRemoveObstacleClick.Invoke(current);
}

void UIBuildingDownPanelManager::UpgradeButtonOnClick() {
  SharedData* current = Current();
  if (!current || !_uiBuildingButtonActionManager) return;
  _uiBuildingButtonActionManager->OnOpenBuildingPanel.Invoke(
      current, UpgradePartRuns(*current) ? UIBuildingPanelType::Process : UIBuildingPanelType::Upgrade);
}

void UIBuildingDownPanelManager::UpgradeEndButtonOnClick() {
  SharedData* current = Current();
  if (!current) return;
  // Priced from the seconds left at the click.
  const auto [building, upgrading, price] = PriceRunningJob(*current);
  if (!building && !upgrading) {
    // Ended meanwhile: nothing to pay for.
    OpenPanel(current);
    return;
  }
  Global::Data::GemDataProvider* gems = _gemDataProvider.get();
  if (!gems || !gems->TrySpendGem(price)) {
    Notify(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_GEM);
    return;
  }
  if (upgrading) {
    if (current->BuildingUpgrade) current->BuildingUpgrade->UpgradeEnd();
  } else if (_inVillageBuildingsUpgradeAction) {
    // The construction runner ends it and announces the end, once.
    _inVillageBuildingsUpgradeAction->OnBuildingGemEndAction.Invoke(UniqueIdOf(*current));
  }
  WriteMap();
  if (SharedData* still = Current()) OpenPanel(still);
}

void UIBuildingDownPanelManager::UpgradeCancelButtonOnClick() {
  SharedData* current = Current();
  if (!current || !current->TypeData) return;
  const BuildingCategory category = current->TypeData->category;
  const int type = current->TypeData->type;
  if (current->IsInBuildProcess()) {
    CancelConstruction(current);
  } else if (UpgradePartRuns(*current)) {
    InVillage::CancelRefund::ReturnHalf(_villageCurrencyManager,
                                        current->GetNextLevelCommonStaticData().costStaticData);
    current->BuildingUpgrade->UpgradeCancel();
    WriteMap();
    OpenPanel(current);
  } else {
    return;
  }
  if (_inVillageBuildingsUpgradeAction)
    _inVillageBuildingsUpgradeAction->OnBuildingUpgradeCancelAction.Invoke(category, type);
}

void UIBuildingDownPanelManager::CancelConstruction(SharedData* sharedData) {
  InVillage::CancelRefund::ReturnHalf(_villageCurrencyManager, sharedData->CommonContentStaticData.costStaticData);
  const auto record = sharedData->DynamicData;
  if (auto* provider = _buildingDynamicDataProvider.get(); provider && record) {
    // This record and no other: a saved trap may share its cell.
    auto& list = *provider->BuildingMapData().content;
    list.erase(std::remove(list.begin(), list.end(), record), list.end());
  }
  WriteMap();
  if (_gameGrid && record && sharedData->TypeData)
    _gameGrid->DemolishProcess(record->commonContent.GetMidPoint(), sharedData->TypeData->scale);
  if (_villageWorkerSystemManager) _villageWorkerSystemManager->FinishWorkerJobForBuild(UniqueIdOf(*sharedData));
  if (sharedData->VillageBuilding) sharedData->VillageBuilding->CancelBuildForNewBuild();
  ClosePanel();
}

void UIBuildingDownPanelManager::WriteMap() {
  // Records change in place; the map is saved only when told.
  if (auto* provider = _buildingDynamicDataProvider.get()) provider->OnBuildingUpgrade();
}

UIBuildingDownPanelManager* UIBuildingDownPanelManager::CreateOn(engine::GameObject* canvas) {
  engine::GameObject* root = engine::ui::CreateUIObject("BuildingDownPanel", canvas->transform());
  auto* rootRect = static_cast<engine::ui::RectTransform*>(root->transform());
  rootRect->setAnchorMin({0, 0});
  rootRect->setAnchorMax({1, 1});
  rootRect->setSizeDelta({0, 0});
  auto* manager = root->AddComponent<UIBuildingDownPanelManager>();
  engine::GameObject* panel = engine::ui::CreateUIObject("Bar", root->transform());
  auto* rect = static_cast<engine::ui::RectTransform*>(panel->transform());
  rect->setAnchorMin({0.5f, 0});
  rect->setAnchorMax({0.5f, 0});
  rect->setPivot({0.5f, 0});
  rect->setSizeDelta({520, 110});
  rect->setAnchoredPosition({0, 12});
  panel->AddComponent<engine::ui::Image>()->color = engine::Color(0.1f, 0.1f, 0.12f, 0.75f);
  manager->panel = panel;

  engine::GameObject* titleObject = engine::ui::CreateUIObject("Title", panel->transform());
  auto* titleRect = static_cast<engine::ui::RectTransform*>(titleObject->transform());
  titleRect->setSizeDelta({500, 30});
  titleRect->setAnchoredPosition({0, 30});
  manager->titleText = titleObject->AddComponent<engine::ui::Text>();
  manager->titleText->fontSize = 20;
  manager->titleText->color = engine::Color(0.95f, 0.95f, 0.95f, 1);
  manager->titleText->alignment = engine::ui::TextAnchor::MiddleCenter;
  manager->titleText->raycastTarget = false;

  const engine::Color gold(0.9f, 0.75f, 0.3f, 1);
  const engine::Color gem(0.45f, 0.85f, 0.45f, 1);
  const engine::Color cancel(0.85f, 0.35f, 0.3f, 1);
  manager->removeButton = MakeLabelledButton(panel->transform(), "RemoveObstacle", "Remove", {160, 44}, {0, -20}, gold);
  manager->cancelRemoveButton =
      MakeLabelledButton(panel->transform(), "CancelRemoveObstacle", "Cancel removal", {160, 44}, {0, -20}, gold);
  manager->upgradeButton = MakeLabelledButton(panel->transform(), "Upgrade", "Upgrade", {160, 44}, {0, -20}, gold);
  manager->upgradeEndButton =
      MakeLabelledButton(panel->transform(), "UpgradeEnd", GemFinishLabel(1), {200, 44}, {-110, -20}, gem);
  manager->gemCountText = manager->upgradeEndButton->GetComponentInChildren<engine::ui::Text>();
  manager->upgradeCancelButton =
      MakeLabelledButton(panel->transform(), "UpgradeCancel", "Cancel", {160, 44}, {110, -20}, cancel);
  for (engine::ui::Button* button : {manager->removeButton, manager->cancelRemoveButton, manager->upgradeButton,
                                     manager->upgradeEndButton, manager->upgradeCancelButton})
    button->gameObject()->SetActive(false);
  panel->SetActive(false);
  return manager;
}

}  // namespace InGameUI
