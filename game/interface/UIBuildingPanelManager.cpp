#include "game/interface/UIBuildingPanelManager.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/timers/DurationText.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/interface/UIBuildingPanelButtonManager.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InGameUI {

using InVillage::UIBuildingPanelType;
using InVillage::UIPanelEnum;

namespace {

const engine::Color kPanel = InGameUI::kPanelColor;
const engine::Color kInk = InGameUI::kPanelInk;
const engine::Color kButton = InGameUI::kPanelButton;
const engine::Color kGem{0.45f, 0.85f, 0.45f, 1};

engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

engine::ui::Text* MakeText(engine::Transform* parent, const char* name, int size, float y) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setSizeDelta({400, 30});
  Rect(go)->setAnchoredPosition({0, y});
  auto* label = go->AddComponent<engine::ui::Text>();
  label->fontSize = size;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->color = kInk;
  label->raycastTarget = false;
  return label;
}

}  // namespace

void UIBuildingPanelManager::Construct(InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                                       InVillage::UIButtonActionManager* uiButtonActionManager) {
  _subscriptions.clear();
  _uiBuildingButtonActionManager = uiBuildingButtonActionManager;
  _buttonActionManager = uiButtonActionManager;
  if (_uiBuildingButtonActionManager)
    _subscriptions.push_back(_uiBuildingButtonActionManager->OnOpenBuildingPanel.Add(
        [this](SharedData* d, UIBuildingPanelType type) { OnOpenBuildingInfoPanelHandler(d, type); }));
  if (_buttonActionManager)
    _subscriptions.push_back(_buttonActionManager->OnPanelOpenButtonClick.Add([this](UIPanelEnum type) {
      if (panel && type != UIPanelEnum::BuildingInfo) panel->SetActive(false);
    }));
}

void UIBuildingPanelManager::Awake() {
  if (buttonManager) buttonManager->panelManager = this;
  if (closeButton) _buttonSubscriptions.push_back(closeButton->onClick.Add([this] { ClosePanel(); }));
}

void UIBuildingPanelManager::OnDestroy() { _subscriptions.clear(); }

bool UIBuildingPanelManager::IsOpen() const { return panel && panel->activeSelf(); }

void UIBuildingPanelManager::OnOpenBuildingInfoPanelHandler(SharedData* sharedData, UIBuildingPanelType type) {
  if (!sharedData) return;
  // As a village panel: the action bar and the other panels close.
  if (_buttonActionManager) _buttonActionManager->OnPanelOpenButtonClick.Invoke(UIPanelEnum::BuildingInfo);
  if (panel) panel->SetActive(true);
  InitializePanel(sharedData, type);
}

void UIBuildingPanelManager::InitializePanel(SharedData* sharedData, UIBuildingPanelType type) {
  if (buttonManager) buttonManager->SetData(sharedData, type);
  SetBaseData(sharedData, type);
}

void UIBuildingPanelManager::SetBaseData(SharedData* sharedData, UIBuildingPanelType type) {
  if (!sharedData) return;
  const int level = sharedData->DynamicData ? sharedData->DynamicData->commonContent.level : 1;
  if (nameText) nameText->text = sharedData->TypeData ? sharedData->TypeData->buildingName : std::string();
  const auto nextLevel = sharedData->GetNextLevelCommonStaticData();
  const bool last = nextLevel.costStaticData.empty();
  if (levelText) {
    const std::string now = "Level " + std::to_string(level);
    const std::string next = std::to_string(level + 1);
    if (type == UIBuildingPanelType::Process)
      levelText->text = now + ", upgrading to " + next;
    else if (last)
      levelText->text = now + " (max level)";
    else if (type == UIBuildingPanelType::Upgrade)
      levelText->text = now + ", upgrade to " + next;
    else
      levelText->text = now;
  }
  if (upgradeAmount)
    upgradeAmount->text = last ? std::string()
                               : "Cost: " + std::to_string(nextLevel.costStaticData.front().cost) + " " +
                                     engine::EnumName(nextLevel.costStaticData.front().currencyType);
  if (buildTime) {
    const int seconds = nextLevel.buildTime.TotalSeconds();
    const std::string shown = Core::IntExtensions::ConvertToStaticBuildingDate(seconds);
    buildTime->text = last ? std::string() : "Time: " + (shown.empty() ? std::string("0s") : shown);
  }
}

void UIBuildingPanelManager::ClosePanel() {
  if (panel) panel->SetActive(false);
  if (_buttonActionManager) _buttonActionManager->OnPanelCloseButtonClick.Invoke(UIPanelEnum::BuildingInfo);
}

UIBuildingPanelManager* UIBuildingPanelManager::CreateOn(engine::GameObject* canvas) {
  engine::GameObject* root = engine::ui::CreateUIObject("BuildingPanel", canvas->transform());
  Rect(root)->setAnchorMin({0, 0});
  Rect(root)->setAnchorMax({1, 1});
  Rect(root)->setSizeDelta({0, 0});

  engine::GameObject* panel = engine::ui::CreateUIObject("BuildingInfoPanel", root->transform());
  Rect(panel)->setSizeDelta({420, 250});
  panel->AddComponent<engine::ui::Image>()->color = kPanel;

  auto* buttons = root->AddComponent<UIBuildingPanelButtonManager>();
  buttons->panel = panel;
  buttons->upgradeButton =
      MakeLabelledButton(panel->transform(), "UpgradeButton", "Upgrade", {170, 40}, {-95, -85}, kButton);
  buttons->upgradeEndButton =
      MakeLabelledButton(panel->transform(), "UpgradeEndButton", GemFinishLabel(1), {170, 40}, {-95, -85}, kGem);
  buttons->gemCountText = buttons->upgradeEndButton->GetComponentInChildren<engine::ui::Text>();
  buttons->upgradeEndButton->gameObject()->SetActive(false);

  auto* manager = root->AddComponent<UIBuildingPanelManager>();
  manager->buttonManager = buttons;
  buttons->panelManager = manager;
  manager->panel = panel;
  manager->nameText = MakeText(panel->transform(), "Name", 24, 90);
  manager->levelText = MakeText(panel->transform(), "Level", 18, 52);
  manager->upgradeAmount = MakeText(panel->transform(), "Cost", 18, 18);
  manager->buildTime = MakeText(panel->transform(), "Time", 18, -16);
  manager->closeButton = MakeLabelledButton(panel->transform(), "CloseButton", "Close", {170, 40}, {95, -85}, kButton);
  panel->SetActive(false);
  return manager;
}

}  // namespace InGameUI
