/*
 * Turns clicks on the building panel into upgrade starts, gem finishes and panel events. SetData
 * records the shown building and form whenever the panel is filled, and the upgrade and gem
 * handlers act on that stored pair, so it has to run before them. The building is looked up again
 * at the click, because it may have gone while the panel was open. A refused click returns early
 * with the panel still open; an accepted one closes it and announces the result through the hubs.
 */
#include "game/interface/UIBuildingPanelButtonManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/timers/GemPrice.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/interface/UIBuildingPanelManager.h"
#include "game/village/buildings/BaseBuildingUpgrade.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"

namespace InGameUI {

using InVillage::UIBuildingPanelType;
using InVillage::UIPanelEnum;
using Notification::ConstNotificationMessages;

namespace {
// Without a sender instance the message is dropped, so a refusal still refuses, just silently.
void Notify(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}

void Show(engine::ui::Button* button, bool show) {
  if (button) button->gameObject()->SetActive(show);
}
}  // namespace

void UIBuildingPanelButtonManager::Construct(
    Global::Data::GameDataContainer* gameDataContainer,
    InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
    InVillage::UIBuildingButtonActionManager* buttonActionManager,
    InVillage::UIButtonActionManager* uiButtonActionManager,
    InVillage::VillageWorkerSystemManager* villageWorkerSystemManager) {
  _gemDataProvider = gameDataContainer ? gameDataContainer->gemDataProvider : nullptr;
  _buildingDynamicDataProvider = gameDataContainer ? gameDataContainer->userBuildingDynamicDataProvider : nullptr;
  _inVillageBuildingsUpgradeAction = inVillageBuildingsUpgradeAction;
  _buttonActionManager = buttonActionManager;
  _uiButtonActionManager = uiButtonActionManager;
  _villageWorkerSystemManager = villageWorkerSystemManager;
}

// The buttons must be assigned by the time this runs: a null one is skipped here and gets no
// handler later.
void UIBuildingPanelButtonManager::Awake() {
  if (infoButton) _buttonSubscriptions.push_back(infoButton->onClick.Add([this] { OnInfoButtonClick(); }));
  if (upgradeButton) _buttonSubscriptions.push_back(upgradeButton->onClick.Add([this] { OnUpgradeButtonClick(); }));
  if (upgradeEndButton)
    _buttonSubscriptions.push_back(upgradeEndButton->onClick.Add([this] { OnUpgradeEndButtonCLick(); }));
}

Global::Data::GemDataProvider* UIBuildingPanelButtonManager::Gems() const { return _gemDataProvider.get(); }

// A building whose destruction is requested but not finished counts as gone, so a click cannot act
// on it during that gap.
UIBuildingPanelButtonManager::SharedData* UIBuildingPanelButtonManager::Current() const {
  InVillage::Buildings::VillageBuilding* building = _building.get();
  return building && !building->gameObject()->IsDestroyRequested() ? building->SharedData() : nullptr;
}

void UIBuildingPanelButtonManager::SetData(SharedData* sharedData, UIBuildingPanelType type) {
  _building = sharedData ? sharedData->VillageBuilding : nullptr;
  _panelType = type;
  const bool process = type == UIBuildingPanelType::Process;
  // Hidden for all kinds first. The defence part holds the same button and is filled after this
  // call, so whatever it decides comes later.
  Show(changeInfoPanelButton, false);
  Show(upgradeButton, !process && sharedData && sharedData->BuildingUpgrade);
  Show(upgradeEndButton, process);
  if (process && sharedData && gemCountText) {
    int left = 0;
    // The construction time is asked for when no upgrade is running. The label is a snapshot of
    // this moment; the click prices the job again.
    if (!sharedData->IsInUpgradeProcess(left)) sharedData->IsInBuildProcess(left);
    gemCountText->text = GemFinishLabel(Core::GemPriceForSeconds(left));
  }
}

void UIBuildingPanelButtonManager::OnUpgradeButtonClick() {
  SharedData* current = Current();
  if (!current) return;
  // In the Info form the click starts nothing: it reopens the same building in the Upgrade form,
  // which comes back through SetData, and the next click can then start the upgrade.
  if (_panelType == UIBuildingPanelType::Info) {
    if (_buttonActionManager) _buttonActionManager->OnOpenBuildingPanel.Invoke(current, UIBuildingPanelType::Upgrade);
    return;
  }
  if (_panelType != UIBuildingPanelType::Upgrade) return;
  // No next level to start (the upgrade part's conditions would say so too).
  if (current->GetNextLevelCommonStaticData().costStaticData.empty()) {
    Notify(ConstNotificationMessages::THIS_BUILDING_IS_MAX_LEVEL);
    return;
  }
  // A missing worker manager counts as no free builder.
  if (!_villageWorkerSystemManager || !_villageWorkerSystemManager->CanAvailableAWorker()) {
    Notify(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_BUILDER);
    return;
  }
  // The part checks its conditions and tells the player why it refuses.
  if (current->BuildingUpgrade) current->BuildingUpgrade->OnUpgradeStart();
  // The start's outcome is not read here, so the panel closes even when the part refused.
  if (panel) panel->SetActive(false);
  if (_buttonActionManager) _buttonActionManager->OnCloseBuildingDownPanel.Invoke();
  if (_uiButtonActionManager) _uiButtonActionManager->OnPanelCloseButtonClick.Invoke(UIPanelEnum::BuildingInfo);
}

void UIBuildingPanelButtonManager::OnInfoButtonClick() {
  if (infoPanel) infoPanel->SetActive(!infoPanel->activeSelf());
}

void UIBuildingPanelButtonManager::OnUpgradeEndButtonCLick() {
  SharedData* current = Current();
  if (!current) return;
  // Priced from the seconds left at the click.
  const auto [building, upgrading, price] = PriceRunningJob(*current);
  // A job that ended before the click skips the payment and falls through to closing the panel.
  if (building || upgrading) {
    Global::Data::GemDataProvider* gems = Gems();
    // Payment comes before the finish, so a failed spend leaves the job running. A missing gem
    // provider is handled like too few gems.
    if (!gems || !gems->TrySpendGem(price)) {
      Notify(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_GEM);
      return;
    }
    if (upgrading && current->BuildingUpgrade) current->BuildingUpgrade->UpgradeEnd();
  }
  // Copied before the panel closes and the hub's listeners run, so nothing below needs the
  // building any more. Zero stands for a building without dynamic data.
  const int uniqueId = current->DynamicData ? current->DynamicData->commonContent.uniqueId : 0;
  if (panelManager) panelManager->ClosePanel();
  // A construction's runner ends it on this, once; after an upgrade its runner has nothing to end.
  if ((building || upgrading) && _inVillageBuildingsUpgradeAction)
    _inVillageBuildingsUpgradeAction->OnBuildingGemEndAction.Invoke(uniqueId);
  if (auto* provider = _buildingDynamicDataProvider.get()) provider->OnBuildingUpgrade();
}

}  // namespace InGameUI
