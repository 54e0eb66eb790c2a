/*
 * Keeps popup visibility and popup content apart. Taps change only _infoState and the panels,
 * through the Open methods and CloseInfo, while village events change only the texts, through
 * UpdateInfo. The texts are thus written whether or not a popup is open, and opening one reads
 * nothing. Construct must run before Start, which takes the test settings from the stored
 * container. The three subscription lists have separate lifetimes: OnDisable empties just the one
 * Construct fills.
 */
#include "game/interface/UICurrencyManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/GameTestSettings.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/online/analytics/AnalyticsManager.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"

namespace InGameUI {

using Global::Data::CurrencyType;

void UICurrencyManager::Construct(Global::Data::GameDataContainer* gameDataContainer,
                                  InVillage::VillageCurrencyManager* villageCurrencyManager,
                                  InVillage::MapInputAction* mapInputAction,
                                  InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction) {
  // Dropped first so that a second Construct does not leave handlers doubled. Each source is
  // optional, and a null one just adds no subscription.
  _subscriptions.clear();
  _gameDataContainer = gameDataContainer;
  _villageCurrencyManager = villageCurrencyManager;
  _mapInputAction = mapInputAction;
  _inVillageBuildingsUpgradeAction = inVillageBuildingsUpgradeAction;
  if (_mapInputAction) {
    _subscriptions.push_back(_mapInputAction->OnClickUI.Add([this](int id) { OnClickUI(id); }));
    _subscriptions.push_back(_mapInputAction->OnClickSceneObject.Add([this](int id) { OnClickSceneObject(id); }));
    // The village's buildings take taps by their cell, not by a hit object:
    // a tap on the map is a tap on the village too.
    _subscriptions.push_back(_mapInputAction->OnSelectNode.Add([this](engine::Vector2Int) { CloseInfo(); }));
  }
  if (_inVillageBuildingsUpgradeAction)
    _subscriptions.push_back(_inVillageBuildingsUpgradeAction->OnBuildingUpgradeEndAction.Add(
        [this](Global::Data::BuildingCategory, int, int) { OnBuildingUpgradeEnd(); }));
  if (_villageCurrencyManager)
    // A village loading registers its collectors one by one, and each sum is
    // over them all: the texts are written once, at the end of the frame.
    _subscriptions.push_back(_villageCurrencyManager->OnUpdateCollectors.Add([this] { _infoDue = true; }));
}

// Only items with a Button get a listener. The others still count in IsItem, so a tap on them
// leaves the popup as it is.
void UICurrencyManager::Awake() {
  for (engine::GameObject* item : goldItems)
    if (auto* button = item ? item->GetComponent<engine::ui::Button>() : nullptr)
      _itemButtonListeners.push_back(button->onClick.Add([this] { OpenGoldInfo(); }));
  for (engine::GameObject* item : elixirItems)
    if (auto* button = item ? item->GetComponent<engine::ui::Button>() : nullptr)
      _itemButtonListeners.push_back(button->onClick.Add([this] { OpenElixirInfo(); }));
}

void UICurrencyManager::Start() {
  if (!fillCurrenciesButton) return;
  const Global::Data::GameTestSettings* settings = _gameDataContainer ? _gameDataContainer->gameTestSettings : nullptr;
  // Missing settings count as off, so the button is hidden unless they are present and ask for it.
  const bool shown = settings && settings->CurrencyFiller();
  fillCurrenciesButton->gameObject()->SetActive(shown);
  if (!shown) return;
  // Removes the listeners the button already has, so that the three added below are the ones to
  // answer a click.
  fillCurrenciesButton->onClick.Clear();
  _fillButtonListeners.clear();
  _fillButtonListeners.push_back(fillCurrenciesButton->onClick.Add([this] {
    if (_villageCurrencyManager) _villageCurrencyManager->FillCurrencies();
  }));
  _fillButtonListeners.push_back(fillCurrenciesButton->onClick.Add([this] {
    if (auto* gems = _gameDataContainer ? _gameDataContainer->gemDataProvider : nullptr) gems->AddGem(kTestGems);
  }));
  _fillButtonListeners.push_back(
      fillCurrenciesButton->onClick.Add([] { AnalyticsManager::AnalyticsManager::SendMenuClick("fill_currencies"); }));
}

void UICurrencyManager::OnDisable() { _subscriptions.clear(); }

void UICurrencyManager::Show(engine::GameObject* panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

// The elixir panel is hidden in every case; the state before the tap decides the rest. From None
// or Elixir a tap leads to Gold, from Gold back to None.
void UICurrencyManager::OpenGoldInfo() {
  Show(elixirInfoPanel, false);
  const bool open = _infoState != InfoState::Gold;
  Show(goldInfoPanel, open);
  _infoState = open ? InfoState::Gold : InfoState::None;
}

void UICurrencyManager::OpenElixirInfo() {
  Show(goldInfoPanel, false);
  const bool open = _infoState != InfoState::Elixir;
  Show(elixirInfoPanel, open);
  _infoState = open ? InfoState::Elixir : InfoState::None;
}

void UICurrencyManager::CloseInfo() {
  Show(goldInfoPanel, false);
  Show(elixirInfoPanel, false);
  _infoState = InfoState::None;
}

// Keeps OnClickUI from closing a popup on its own item's tap: with the state already reset to
// None, the button's toggle would open the popup again instead of closing it.
bool UICurrencyManager::IsItem(int instanceId) const {
  for (const auto* items : {&goldItems, &elixirItems})
    for (const engine::GameObject* item : *items)
      if (item && item->GetInstanceID() == instanceId) return true;
  return false;
}

void UICurrencyManager::OnClickUI(int instanceId) {
  // An item's tap is its own button's to answer.
  if (!IsItem(instanceId)) CloseInfo();
}

void UICurrencyManager::OnClickSceneObject(int) { CloseInfo(); }

// Writes at once rather than through _infoDue.
void UICurrencyManager::OnBuildingUpgradeEnd() { UpdateInfo(); }

// However many collector events set the flag since the last pass, they lead to one UpdateInfo.
void UICurrencyManager::LateUpdate() {
  if (!_infoDue) return;
  _infoDue = false;
  UpdateInfo();
}

// Without a manager the texts keep what they show. Each text may be unset on its own.
void UICurrencyManager::UpdateInfo() {
  if (!_villageCurrencyManager) return;
  auto write = [](engine::ui::Text* text, int value) {
    if (text) text->text = std::to_string(value);
  };
  write(goldProductPerHourText, _villageCurrencyManager->GetTotalProductPerHour(CurrencyType::Gold));
  write(elixirProductPerHourText, _villageCurrencyManager->GetTotalProductPerHour(CurrencyType::Elixir));
  write(totalGoldText, _villageCurrencyManager->GetTotalCapacity(CurrencyType::Gold));
  write(totalElixirText, _villageCurrencyManager->GetTotalCapacity(CurrencyType::Elixir));
}

}  // namespace InGameUI
