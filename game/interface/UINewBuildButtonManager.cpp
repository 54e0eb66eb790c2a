#include "game/interface/UINewBuildButtonManager.h"

#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIButtonActionManager.h"

namespace InGameUI {

using Notification::ConstNotificationMessages;

void UINewBuildButtonManager::Construct(InVillage::MapInputAction* mapInputAction,
                                        InVillage::UIButtonActionManager* uiButtonActionManager,
                                        InVillage::InVillageBuildingsUpgradeAction* upgradeAction,
                                        InVillage::VillageCurrencyManager* villageCurrencyManager,
                                        InVillage::VillageWorkerSystemManager* villageWorkerSystemManager) {
  _mapInputAction = mapInputAction;
  _uiButtonActionManager = uiButtonActionManager;
  _villageCurrencyManager = villageCurrencyManager;
  _villageWorkerSystemManager = villageWorkerSystemManager;
  _subscriptions.clear();
  // Heard even while the button is hidden.
  if (_mapInputAction)
    _subscriptions.push_back(_mapInputAction->OnCompleteBuilding.Add([this](Global::Data::BuildingContentPtr record) {
      if (record && typeData && record->commonContent.buildingId == typeData->id) UpdateButtonCondition();
    }));
  if (upgradeAction) {
    _subscriptions.push_back(upgradeAction->OnTownHallUpgradeEnd.Add([this] { UpdateButtonCondition(); }));
    _subscriptions.push_back(
        upgradeAction->OnBuildingUpgradeCancelAction.Add([this](Global::Data::BuildingCategory category, int type) {
          if (typeData && typeData->category == category && typeData->type == type) UpdateButtonCondition();
        }));
  }
}

void UINewBuildButtonManager::OnEnable() { UpdateButtonCondition(); }

void UINewBuildButtonManager::UpdateButtonCondition() {
  if (!typeData || !dynamicDataProvider || !staticDataWriter) return;
  const auto& map = dynamicDataProvider->BuildingMapData();
  const auto& conditions = staticDataWriter->staticData.buildingCreationConditions;
  const int hallLevel = map.GetHallLevel();
  const int allowed = conditions.GetCurrentCondition(typeData->category, typeData->type, hallLevel).howManyCanCreate;
  Global::Data::Conditions next;
  _foundNextCondition = conditions.GetNextCondition(typeData->category, typeData->type, hallLevel, next);
  _requiredTownHallLevel = _foundNextCondition ? next.townHallLevel : 0;
  // Holding more than allowed locks too: placements never make it, but an
  // older save may hold it.
  _buttonLocked = allowed == 0 || map.GetHavingAmount(typeData->id) >= allowed;
}

void UINewBuildButtonManager::Notify(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}

bool UINewBuildButtonManager::CanRequest() {
  if (_buttonLocked) {
    Notify(_foundNextCondition ? ConstNotificationMessages::YOU_HAVE_TO_UPGRADE_TOWN_HALL
                               : ConstNotificationMessages::YOU_CANNOT_BUILD_MORE_THAN_THIS_BUILD);
    return false;
  }
  if (!_villageWorkerSystemManager || !_villageWorkerSystemManager->CanAvailableAWorker()) {
    Notify(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_BUILDER);
    return false;
  }
  const Global::Data::BuildingCommonCostStaticData cost = staticDataWriter->staticData.GetCostData(*typeData);
  if (!_villageCurrencyManager || _villageCurrencyManager->GetCurrencyAmount(cost.currencyType) < cost.cost) {
    Notify(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_BUILD);
    return false;
  }
  return true;
}

void UINewBuildButtonManager::BuildManuelBuilding(engine::Vector2Int midPoint) {
  if (!typeData || !dynamicDataProvider || !staticDataWriter) return;
  // The placement just confirmed may be the last one allowed, and this
  // request may be heard before the button's own refresh.
  UpdateButtonCondition();
  if (!CanRequest()) return;
  if (_mapInputAction) _mapInputAction->OnPointerDownEventForBuild.Invoke(typeData->id, midPoint);
}

}  // namespace InGameUI
