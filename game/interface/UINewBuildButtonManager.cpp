/*
 * Runs one build button: it shows the type's name, pictures, cost and build time, decides whether
 * the button is open, limited or closed, and turns a click into a build request.
 * UpdateButtonCondition works out the lock from the hall level and the amount held, and stores it
 * for CanRequest, which adds the worker and currency checks. ButtonOnClick and BuildManuelBuilding
 * share CanRequest and RequestBuild and differ in where the cell comes from. Nothing is paid for
 * here; the request goes out as an event.
 */
#include "game/interface/UINewBuildButtonManager.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/timers/DurationText.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/data/types/CurrencySpriteDataProvider.h"
#include "game/interface/UINewBuildPanelManager.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/map/MapHelper.h"

namespace InGameUI {

using Notification::ConstNotificationMessages;

namespace {

// An empty name clears the picture, so no lookup is made for it.
void SetSprite(engine::ui::Image* image, const std::string& name) {
  if (image) image->sprite = name.empty() ? nullptr : engine::Sprite::Get(name);
}

}  // namespace

void UINewBuildButtonManager::Construct(InVillage::MapInputAction* mapInputAction,
                                        InVillage::UIButtonActionManager* uiButtonActionManager,
                                        InVillage::InVillageBuildingsUpgradeAction* upgradeAction,
                                        InVillage::VillageCurrencyManager* villageCurrencyManager,
                                        InVillage::VillageWorkerSystemManager* villageWorkerSystemManager) {
  _mapInputAction = mapInputAction;
  _uiButtonActionManager = uiButtonActionManager;
  _villageCurrencyManager = villageCurrencyManager;
  _villageWorkerSystemManager = villageWorkerSystemManager;
  // Drops the subscriptions of an earlier call, so that a repeated Construct does not refresh the
  // button twice for one event.
  _subscriptions.clear();
  if (_mapInputAction)
    _subscriptions.push_back(_mapInputAction->OnCompleteBuilding.Add([this](Global::Data::BuildingContentPtr record) {
      // Completed buildings of other types do not change this button's count, so they are passed
      // over.
      if (record && typeData && record->commonContent.buildingId == typeData->id) UpdateButtonCondition();
    }));
  if (upgradeAction) {
    // Not filtered by type, because the hall level enters into the allowed amount of each type.
    _subscriptions.push_back(upgradeAction->OnTownHallUpgradeEnd.Add([this] { UpdateButtonCondition(); }));
    _subscriptions.push_back(
        upgradeAction->OnBuildingUpgradeCancelAction.Add([this](Global::Data::BuildingCategory category, int type) {
          // This event carries a category and a type but no id, so both have to match.
          if (typeData && typeData->category == category && typeData->type == type) UpdateButtonCondition();
        }));
  }
}

void UINewBuildButtonManager::Awake() {
  if (button) _click = button->onClick.Add([this] { ButtonOnClick(); });
}

// May run before the type and its data are assigned; UpdateButtonCondition then returns without
// changing anything.
void UINewBuildButtonManager::OnEnable() { UpdateButtonCondition(); }

void UINewBuildButtonManager::Start() { Initialize(); }

// Each widget is optional, and a missing one is skipped without holding up the rest.
void UINewBuildButtonManager::Initialize() {
  if (!typeData) return;
  if (nameText) nameText->text = typeData->buildingName;
  if (infoMessageText) infoMessageText->text = typeData->info;
  // The pictures are those of level 1. A type without sprites leaves the authored images as they
  // are.
  if (!typeData->buildingSprites.empty()) {
    const Global::Data::BuildingVisualData& visual = typeData->GetBuildingSpriteByLevel(1);
    SetSprite(buildingImage, visual.buildingSprite);
    SetSprite(buildingShadow, visual.shadowSprite);
  }
  if (staticDataWriter) {
    const Global::Data::BuildingStaticData& tables = staticDataWriter->staticData;
    const Global::Data::BuildingCommonCostStaticData cost = tables.GetCostData(*typeData);
    if (currencyText) currencyText->text = std::to_string(cost.cost);
    if (currencyImage && currencySpriteDataProvider)
      SetSprite(currencyImage, currencySpriteDataProvider->GetSprite(cost.currencyType));
    if (buildTimeText)
      buildTimeText->text =
          Core::FloatExtensions::ConvertToStaticDate(static_cast<float>(tables.GetBuildTime(*typeData).TotalSeconds()));
  }
  UpdateButtonCondition();
}

// Returns early, keeping the former lock and panel, until the type and both data sources are set.
void UINewBuildButtonManager::UpdateButtonCondition() {
  if (!typeData || !dynamicDataProvider || !staticDataWriter) return;
  const auto& map = dynamicDataProvider->BuildingMapData();
  const auto& conditions = staticDataWriter->staticData.buildingCreationConditions;
  const int hallLevel = map.GetHallLevel();
  // The limit depends on the hall level as well as on the type, so it is read again at each
  // refresh and not kept.
  const int allowed = conditions.GetCurrentCondition(typeData->category, typeData->type, hallLevel).howManyCanCreate;
  Global::Data::Conditions next;
  _foundNextCondition = conditions.GetNextCondition(typeData->category, typeData->type, hallLevel, next);
  // next is read only when a further condition was found; 0 stands for none.
  _requiredTownHallLevel = _foundNextCondition ? next.townHallLevel : 0;
  UIBuildButtonPanelType type;
  // None allowed at this hall level is told apart from a limit already reached: the first names
  // the hall level needed, the second shows the count. If the next condition is at hall level 3,
  // the text reads "Town hall level 3 required."
  if (allowed == 0) {
    _buttonLocked = true;
    if (closedMessageText)
      closedMessageText->text = "Town hall level " + std::to_string(_requiredTownHallLevel) + " required.";
    type = UIBuildButtonPanelType::Closed;
  } else {
    const int held = map.GetHavingAmount(typeData->id);
    // With 3 allowed, holding 2 shows "2/3" and leaves the button open, while holding 3 shows
    // "3/3" and locks it.
    if (buildAmountText) buildAmountText->text = std::to_string(held) + "/" + std::to_string(allowed);
    // Holding more than allowed locks too: the menu never makes it, but an
    // older save may hold it.
    _buttonLocked = held >= allowed;
    type = _buttonLocked ? UIBuildButtonPanelType::Limited : UIBuildButtonPanelType::Open;
  }
  if (panelManager) panelManager->SetPanel(type);
}

void UINewBuildButtonManager::Notify(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}

// Reports only the first obstacle, in the order lock, worker, currency. Callers must have checked
// typeData and staticDataWriter, which are used here without a test. The lock is the one stored by
// the last UpdateButtonCondition, while workers and currency are asked for anew.
bool UINewBuildButtonManager::CanRequest() {
  if (_buttonLocked) {
    // A locked button can still gain from a higher hall if a further condition exists, so the
    // player is sent to upgrade it; otherwise the limit is final.
    Notify(_foundNextCondition ? ConstNotificationMessages::YOU_HAVE_TO_UPGRADE_TOWN_HALL
                               : ConstNotificationMessages::YOU_CANNOT_BUILD_MORE_THAN_THIS_BUILD);
    return false;
  }
  if (!_villageWorkerSystemManager || !_villageWorkerSystemManager->CanAvailableAWorker()) {
    Notify(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_BUILDER);
    return false;
  }
  const Global::Data::BuildingCommonCostStaticData cost = staticDataWriter->staticData.GetCostData(*typeData);
  // Only compares and takes nothing: a cost of 200 passes with exactly 200 held and fails with
  // 199.
  if (!_villageCurrencyManager || _villageCurrencyManager->GetCurrencyAmount(cost.currencyType) < cost.cost) {
    Notify(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_BUILD);
    return false;
  }
  return true;
}

// Sends the building's id and cell to the map, then asks for the shop panel to close. Neither
// event returns a result, so the button does not learn here whether the placement succeeded.
void UINewBuildButtonManager::RequestBuild(engine::Vector2Int cell) {
  if (_mapInputAction) _mapInputAction->OnPointerDownEventForBuild.Invoke(typeData->id, cell);
  if (_uiButtonActionManager) _uiButtonActionManager->OnPanelCloseButtonClick.Invoke(InVillage::UIPanelEnum::Shop);
}

void UINewBuildButtonManager::ButtonOnClick() {
  if (!typeData || !dynamicDataProvider || !staticDataWriter) return;
  if (!CanRequest()) return;
  engine::Vector2Int cell;
  // Fills cell with a point found for the camera. If there is none, no request is sent and the
  // shop stays open.
  if (!InVillage::Map::MapHelper::GetMidPointForCamera(cell)) {
    engine::Debug::LogError("Bina yapacak yer kalmadı!", this);
    return;
  }
  RequestBuild(cell);
}

// Requests another building of the same type at a cell chosen by the caller, without asking the
// camera for one.
void UINewBuildButtonManager::BuildManuelBuilding(engine::Vector2Int midPoint) {
  if (!typeData || !dynamicDataProvider || !staticDataWriter) return;
  // The placement just accepted may be the last one allowed, and this
  // request may be heard before the button's own refresh.
  UpdateButtonCondition();
  // Has to follow the refresh above, since it trusts the stored lock: with 3 allowed and the third
  // just placed, an older lock would let a fourth request through.
  if (!CanRequest()) return;
  RequestBuild(midPoint);
}

}  // namespace InGameUI
