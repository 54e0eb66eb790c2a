#include "game/interface/UIBuildingDownPanelManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"

namespace InGameUI {

using Global::Data::BuildingCategory;

void UIBuildingDownPanelManager::Construct(InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                                           InVillage::UIButtonActionManager* uiButtonActionManager) {
  Unsubscribe();
  _uiBuildingButtonActionManager = uiBuildingButtonActionManager;
  _uiButtonActionManager = uiButtonActionManager;
  if (_uiBuildingButtonActionManager) {
    _subscriptions.push_back(
        _uiBuildingButtonActionManager->OnOpenBuildingDownPanel.Add([this](SharedData* d) { OpenPanel(d); }));
    _subscriptions.push_back(_uiBuildingButtonActionManager->OnCloseBuildingDownPanel.Add([this] { ClosePanel(); }));
  }
  if (_uiButtonActionManager)
    _subscriptions.push_back(
        _uiButtonActionManager->OnPanelOpenButtonClick.Add([this](InVillage::UIPanelEnum) { ClosePanel(); }));
}

void UIBuildingDownPanelManager::Unsubscribe() { _subscriptions.clear(); }

void UIBuildingDownPanelManager::Awake() {
  if (removeButton)
    _buttonSubscriptions.push_back(removeButton->onClick.Add([this] { RemoveObstacleButtonOnClick(); }));
  if (cancelRemoveButton)
    _buttonSubscriptions.push_back(cancelRemoveButton->onClick.Add([this] { CancelRemoveObstacleButtonOnClick(); }));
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
  const bool obstacle = type && type->category == BuildingCategory::Obstacle && type->type != kRuinedTowerType;
  ShowButton(removeButton, obstacle && !sharedData->IsRemoving);
  ShowButton(cancelRemoveButton, obstacle && sharedData->IsRemoving);
  if (titleText && type) {
    const int level = sharedData->DynamicData ? sharedData->DynamicData->commonContent.level : 1;
    titleText->text = type->category == BuildingCategory::Obstacle
                          ? type->buildingName
                          : type->buildingName + " (level " + std::to_string(level) + ")";
  }
  if (panel) panel->SetActive(true);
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
  manager->removeButton = MakeLabelledButton(panel->transform(), "RemoveObstacle", "Remove", {160, 44}, {0, -20}, gold);
  manager->cancelRemoveButton =
      MakeLabelledButton(panel->transform(), "CancelRemoveObstacle", "Cancel removal", {160, 44}, {0, -20}, gold);
  manager->removeButton->gameObject()->SetActive(false);
  manager->cancelRemoveButton->gameObject()->SetActive(false);
  panel->SetActive(false);
  return manager;
}

}  // namespace InGameUI
