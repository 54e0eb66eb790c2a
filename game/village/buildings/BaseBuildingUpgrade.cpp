/*
 * Carries a building through a timed upgrade. OnUpgrade takes the price and stamps the record,
 * StartUpgradeTime tells the listeners, sends a builder and starts the timer, and UpgradeEnd or
 * UpgradeCancel closes it; a load joins in through LoadUpgradeProcess. IsInUpgradeProcess guards
 * both endings, so the first to come shuts out the other. The date on the record outlives this
 * object and lets a later load resume the upgrade.
 */
#include "game/village/buildings/BaseBuildingUpgrade.h"

#include "engine/core/Console.h"
#include "engine/core/DateTime.h"
#include "game/core/conditions/ConditionGroup.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/timers/TimerCounter.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/online/analytics/AnalyticsManager.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"

namespace InVillage::Buildings {

using Global::Data::BuildingArmy;
using Global::Data::BuildingCategory;

BaseBuildingUpgrade::BaseBuildingUpgrade() = default;
BaseBuildingUpgrade::~BaseBuildingUpgrade() = default;

void BaseBuildingUpgrade::Construct(VillageCurrencyManager* currencyManager,
                                    ::InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                                    ::InVillage::VillageWorkerSystemManager* villageWorkerSystemManager) {
  CurrencyManager = currencyManager;
  InVillageBuildingsUpgradeAction = inVillageBuildingsUpgradeAction;
  VillageWorkerSystemManager = villageWorkerSystemManager;
}

void BaseBuildingUpgrade::Inject(Global::Data::GameDataContainer* gameDataContainer) {
  _buildingDynamicDataProvider = gameDataContainer ? gameDataContainer->userBuildingDynamicDataProvider : nullptr;
}

// The shared data's link is set only by the load and the completion.
void BaseBuildingUpgrade::BuildInitialize(engine::Vector2Int) {}

void BaseBuildingUpgrade::LoadInitialize(engine::Vector2Int) {
  BuildingSharedData* shared = SharedData();
  if (!shared) return;
  shared->BuildingUpgrade = this;
  // A building still under construction has no upgrade to resume, so its record is not queried
  // here.
  if (!shared->IsInBuildProcess()) LoadUpgradeProcess();
  // An upgrade found over during this load (here or by a part before this
  // one) raised the level on the record alone.
  if (shared->UpgradeEndUnsaved) WriteMap();
}

void BaseBuildingUpgrade::OnCompleteBuild() {
  if (SharedData()) SharedData()->BuildingUpgrade = this;
}

Global::Data::BuildingCommonContentStaticData BaseBuildingUpgrade::NextLevelCommonContentStaticData() const {
  return SharedData() ? SharedData()->GetNextLevelCommonStaticData() : Global::Data::BuildingCommonContentStaticData{};
}

void BaseBuildingUpgrade::Notify(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}

// The return value tells whether the conditions could be evaluated, and passed tells their
// outcome. No group counts as passed; a group without a handler returns false with passed left
// true. With a group set, the shared data and its dynamic data must exist.
bool BaseBuildingUpgrade::EvaluateConditions(bool& passed) {
  passed = true;
  if (!conditionGroup) return true;
  if (!conditionGroup->conditionGroupEvent) return false;
  const int uniqueId = SharedData()->DynamicData->commonContent.uniqueId;
  passed = conditionGroup->conditionGroupEvent(Core::ConditionParameters{uniqueId, CurrencyManager});
  return true;
}

void BaseBuildingUpgrade::OnUpgrade() {
  BuildingSharedData* shared = SharedData();
  if (!shared || !shared->DynamicData) return;
  const auto next = NextLevelCommonContentStaticData();
  // An empty price list is how a missing next level shows itself.
  if (next.costStaticData.empty()) {
    engine::Debug::LogError("No next level to upgrade to", this);
    return;
  }
  const auto& price = next.costStaticData.front();
  // Paying comes after the other checks, because nothing further down refuses the upgrade or hands
  // the price back.
  if (!CurrencyManager || !CurrencyManager->TryPurchase(price.cost, price.currencyType)) {
    Notify(Notification::ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_UPGRADE);
    return;
  }
  UpgradeTime = next.buildTime.TotalSeconds();
  shared->DynamicData->commonContent.upgradeDate = engine::DateTime::Now().ToInvariantString();
  IsInUpgradeProcess = true;
  // Saved before the start is announced, so the payment and the date are on record whatever a
  // listener does next.
  WriteMap();
  StartUpgradeTime();
  if (shared->TypeData)
    AnalyticsManager::AnalyticsManager::SendBuildUpgrade(shared->TypeData->buildingName,
                                                         shared->DynamicData->commonContent.level + 1);
}

void BaseBuildingUpgrade::StartUpgradeTime() {
  BuildingSharedData* shared = SharedData();
  if (shared->TypeData && shared->TypeData->category == BuildingCategory::Army &&
      shared->TypeData->type == static_cast<int>(BuildingArmy::Laboratory) && InVillageBuildingsUpgradeAction)
    InVillageBuildingsUpgradeAction->OnLaboratoryUpgradeStart();
  shared->EventData.OnBuildUpgradeStart.Invoke();
  // Passes the full duration and the time still to run. They are equal on a fresh start; an hour's
  // upgrade loaded with ten minutes left sends 3600 and 600.
  shared->EventData.OnBuildUpgradeStartForTimer.Invoke(NextLevelCommonContentStaticData().buildTime.TotalSeconds(),
                                                       UpgradeTime);
  // A listener may have ended it already (a gem finish on the start).
  if (!IsInUpgradeProcess) return;
  // Sent only past the check above: once the upgrade has ended, neither UpgradeEnd nor
  // UpgradeCancel would call this builder back.
  if (VillageWorkerSystemManager) VillageWorkerSystemManager->SendWorkerForUpgrade(shared);
  UpgradeTimerStop();
  // Counts up from zero to UpgradeTime. The callbacks capture this object, which is why OnDestroy
  // disposes of the timer.
  _buildingUpgradeTimerCounter = std::make_unique<Core::TimerCounter>(
      nullptr, 0, 0, 0, UpgradeTime, [this](int d, int h, int m, int s) { OnTimerChange(d, h, m, s); }, nullptr,
      [this] { OnTimerFinish(); }, true);
}

void BaseBuildingUpgrade::OnTimerChange(int day, int hour, int minute, int second) {
  // The timer counts at most a second a frame; the record's date tells when
  // the upgrade is really over, and the query then ends it.
  int left = 0;
  if (!SharedData()->IsInUpgradeProcess(left) || !IsInUpgradeProcess) return;
  // 1 h 1 min 5 s makes 3665, so an upgrade of 7200 s reports 3535 left. After a load UpgradeTime
  // is already the remainder, and the sum still holds.
  const int elapsed = day * 86400 + hour * 3600 + minute * 60 + second;
  SharedData()->EventData.OnUpgradeLeftTime.Invoke(UpgradeTime - elapsed);
}

void BaseBuildingUpgrade::OnTimerFinish() { UpgradeEnd(); }

void BaseBuildingUpgrade::UpgradeEnd() {
  if (!IsInUpgradeProcess) return;
  // Cleared before anyone is told, so a listener or a date query that leads back here returns at
  // once.
  IsInUpgradeProcess = false;
  UpgradeTimerStop();
  BuildingSharedData* shared = SharedData();
  // The level rises before anyone hears of the end, so a query from a
  // listener finds the date cleared and does not raise it again.
  shared->OnUpgradeEnd();
  // Read after OnUpgradeEnd, so the level passed on below is the new one.
  const auto& record = shared->DynamicData->commonContent;
  if (VillageWorkerSystemManager) VillageWorkerSystemManager->FinishWorkerJobForUpgrade(record.uniqueId);
  if (InVillageBuildingsUpgradeAction && shared->TypeData)
    InVillageBuildingsUpgradeAction->OnBuildingUpgradeEnd(shared->TypeData->category, shared->TypeData->type,
                                                          record.level);
  WriteMap();
}

void BaseBuildingUpgrade::UpgradeCancel() {
  if (!IsInUpgradeProcess) return;
  IsInUpgradeProcess = false;
  UpgradeTimerStop();
  BuildingSharedData* shared = SharedData();
  shared->UpgradeCancel();
  if (VillageWorkerSystemManager)
    VillageWorkerSystemManager->FinishWorkerJobForUpgrade(shared->DynamicData->commonContent.uniqueId);
  // Announced once the record is reset and the builder released, so listeners see the building as
  // no longer upgrading.
  shared->EventData.OnBuildingUpgradeCancel.Invoke();
  WriteMap();
}

void BaseBuildingUpgrade::LoadUpgradeProcess() {
  if (IsUpgradeOver()) return;
  int left = 0;
  // False also when the time ran out meanwhile: the query raised the level.
  if (!SharedData()->IsInUpgradeProcess(left)) return;
  // Has to be set before StartUpgradeTime, which stops short of the builder and the timer when it
  // is false.
  IsInUpgradeProcess = true;
  UpgradeTime = left;
  StartUpgradeTime();
}

// Tells whether the record holds no upgrade at all; it does not look at the clock, so an upgrade
// whose time has run out still gives false until its date is cleared.
bool BaseBuildingUpgrade::IsUpgradeOver() const {
  const BuildingSharedData* shared = SharedData();
  return !shared || !shared->DynamicData || shared->DynamicData->commonContent.upgradeDate.empty();
}

void BaseBuildingUpgrade::UpgradeTimerStop() {
  // Disposes of the timer without deleting it, since UpgradeEnd may be running inside this timer's
  // own callback. The next start or OnDestroy frees it.
  if (_buildingUpgradeTimerCounter) _buildingUpgradeTimerCounter->Dispose();
}

void BaseBuildingUpgrade::WriteMap() {
  // This write covers a level raised during loading too, so LoadInitialize need not save it again.
  if (SharedData()) SharedData()->UpgradeEndUnsaved = false;
  if (auto* provider = _buildingDynamicDataProvider.get()) provider->OnBuildingUpgrade();
}

void BaseBuildingUpgrade::OnDestroy() {
  UpgradeTimerStop();
  _buildingUpgradeTimerCounter.reset();
  // Clears the link only while it still points here, so one set by another upgrade part is kept.
  if (SharedData() && SharedData()->BuildingUpgrade == this) SharedData()->BuildingUpgrade = nullptr;
}

}  // namespace InVillage::Buildings
