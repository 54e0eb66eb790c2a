/*
 * Sells builder huts for gems, taking the price at the click and holding it until the placement is
 * settled. UpdateButtonStatus stores the count and price that ButtonOnClick relies on. The click
 * spends the gems and raises the build request; the spawn handler set up in Construct then moves
 * the amount into _paidPrice. From there the completion event clears it, while a cancel, a quit or
 * the button's destruction gives it back through Refund. Until Construct supplies the gem provider
 * a click does nothing.
 */
#include "game/interface/UINewHutBuildButton.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/map/MapHelper.h"

namespace InGameUI {

using Notification::ConstNotificationMessages;

void UINewHutBuildButton::Construct(InVillage::MapInputAction* mapInputAction,
                                    InVillage::UIButtonActionManager* uiButtonActionManager,
                                    InVillage::InVillageBuildingsUpgradeAction*,
                                    Global::Data::GameDataContainer* gameDataContainer,
                                    InVillage::VillageWorkerSystemManager* villageWorkerSystemManager) {
  _mapInputAction = mapInputAction;
  _uiButtonActionManager = uiButtonActionManager;
  _villageWorkerSystemManager = villageWorkerSystemManager;
  if (gameDataContainer) {
    _gemDataProvider = gameDataContainer->gemDataProvider;
    _dynamicDataProvider = gameDataContainer->userBuildingDynamicDataProvider;
    _staticDataWriter = gameDataContainer->buildingStaticDataProvider;
  }
  // Dropping the old subscriptions first keeps a repeated Construct from running each handler
  // twice.
  _subscriptions.clear();
  if (!_mapInputAction) return;
  // The placement's fate decides the gems: kept at its accept, given back
  // when it is dropped.
  _subscriptions.push_back(
      _mapInputAction->OnSpawnNewBuilding.Add([this](InVillage::Buildings::BuildingSharedData* building, auto) {
        // _requesting is true just while this button's own request is being raised, and the id
        // check narrows that to its own kind. A building spawned at another time leaves _paidPrice
        // alone.
        if (_requesting && typeData && building && building->TypeData && building->TypeData->id == typeData->id) {
          _paidPrice = _requestPrice;
          _spawned = true;
        }
      }));
  _subscriptions.push_back(_mapInputAction->OnCancelBuildingBuild.Add([this] { Refund(); }));
  // Once a record of this kind is completed the gems are spent for good: with _paidPrice at 0 a
  // later Refund returns at once.
  _subscriptions.push_back(_mapInputAction->OnCompleteBuilding.Add([this](Global::Data::BuildingContentPtr record) {
    if (record && typeData && record->commonContent.buildingId == typeData->id) _paidPrice = 0;
  }));
}

void UINewHutBuildButton::Awake() {
  if (button) _click = button->onClick.Add([this] { ButtonOnClick(); });
  // Heard while the button is hidden, as it is during a placement.
  if (auto* app = engine::Application::TryCurrent()) _quit = app->quitting().Add([this] { Refund(); });
}

void UINewHutBuildButton::OnEnable() { UpdateButtonStatus(); }

void UINewHutBuildButton::OnDestroy() { Refund(); }

void UINewHutBuildButton::UpdateButtonStatus() {
  if (!_dynamicDataProvider) return;
  _havingAmount = _dynamicDataProvider->BuildingMapData().GetHutCount();
  if (_havingAmount < kMaxHuts) {
    // Row i prices the hut bought while i + 1 stand; with none standing the
    // first row's price.
    const auto* rows = _staticDataWriter
                           ? &_staticDataWriter->staticData.uniquesBuildingStaticData.hutBuildingStaticData.levelData
                           : nullptr;
    // Counts 0 and 1 both read row 0, 2 reads row 1 and 4 reads row 3. The max keeps an empty
    // village from indexing row -1.
    const int row = std::max(0, _havingAmount - 1);
    _currentPrice = rows && row < static_cast<int>(rows->size()) ? (*rows)[static_cast<size_t>(row)].price : 0;
    if (currencyText) currencyText->text = std::to_string(_currentPrice);
  } else {
    if (button) button->interactable = false;
    // Raised at each refresh that finds the limit reached, so again at every enable; listeners
    // must bear repeats.
    statusOffAction.Invoke();
    if (currencyParentObject) currencyParentObject->SetActive(false);
  }
  if (buildAmountText) buildAmountText->text = std::to_string(_havingAmount) + "/" + std::to_string(kMaxHuts);
}

void UINewHutBuildButton::Notify(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}

void UINewHutBuildButton::Refund() {
  if (_paidPrice <= 0) return;
  const int gems = _paidPrice;
  // Cleared before AddGem, so a second trigger, such as a quit followed by the destroy, finds 0
  // and pays nothing more.
  _paidPrice = 0;
  // The provider's change is queued for writing at once.
  if (_gemDataProvider) _gemDataProvider->AddGem(gems);
}

void UINewHutBuildButton::ButtonOnClick() {
  if (!typeData || !_gemDataProvider || _havingAmount >= kMaxHuts) return;
  // Asked before any gems are taken, so a refusal here has nothing to give back.
  if (!_villageWorkerSystemManager || !_villageWorkerSystemManager->CanAvailableAWorker()) {
    Notify(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_BUILDER);
    return;
  }
  // From this point the gems are gone: each way out below must either return them or leave them in
  // _paidPrice.
  if (!_gemDataProvider->TrySpendGem(_currentPrice)) {
    Notify(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_GEM);
    return;
  }
  engine::Vector2Int cell;
  if (!InVillage::Map::MapHelper::GetMidPointForCamera(cell)) {
    engine::Debug::LogError("Bina yapacak yer kalmadı!", this);
    if (_currentPrice > 0) _gemDataProvider->AddGem(_currentPrice);
    return;
  }
  // A hut placement already under way is dropped by this request and gives
  // its own gems back; these stay with the new one only when it starts.
  _requestPrice = _currentPrice;
  // Say 50 gems are held for an earlier hut and this one costs 100. If the request cancels the
  // earlier placement, Refund returns the 50 and zeroes _paidPrice, and the spawn then sets it to
  // 100. Writing 100 into _paidPrice before the request would overwrite the 50 still owed.
  _requesting = true;
  _spawned = false;
  if (_mapInputAction) _mapInputAction->OnPointerDownEventForBuild.Invoke(typeData->id, cell);
  _requesting = false;
  // No spot on the map: nothing to place, nothing to pay.
  if (!_spawned && _requestPrice > 0) _gemDataProvider->AddGem(_requestPrice);
  // Reached whether or not a hut was placed; the refusals above return earlier and leave the Shop
  // open.
  if (_uiButtonActionManager) _uiButtonActionManager->OnPanelCloseButtonClick.Invoke(InVillage::UIPanelEnum::Shop);
}

}  // namespace InGameUI
