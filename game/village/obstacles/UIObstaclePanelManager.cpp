/*
 * Runs the paid, timed removal of one obstacle and the time bar that floats over it. Clicks arrive
 * through events of the button manager, and a handler acts only if the clicked record has this
 * obstacle's id. A start takes a worker and the price, sets IsRemoving and creates the timer. The
 * timer then ends in the reward and the obstacle's destruction, or a cancel returns half the price
 * and leaves the obstacle standing. IsRemoving in the shared data keeps a second start or a stray
 * cancel from acting.
 */
#include "game/village/obstacles/UIObstaclePanelManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/VillageEvents.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/timers/DurationText.h"
#include "game/core/timers/TimerCounter.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/economy/CancelRefund.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/map/GameGrid.h"

namespace InVillage::Buildings {

using Global::Data::BuildingObstacle;
using Notification::ConstNotificationMessages;

namespace {
// Without type data the kind falls back to the enum value 0, so the table lookups still get an
// argument.
BuildingObstacle KindOf(const BuildingSharedData& shared) {
  return static_cast<BuildingObstacle>(shared.TypeData ? shared.TypeData->type : 0);
}
}  // namespace

UIObstaclePanelManager::UIObstaclePanelManager() = default;
UIObstaclePanelManager::~UIObstaclePanelManager() = default;

// Old subscriptions go first: Subscribe does nothing while subscribed_ is set, so a second call
// would otherwise stay bound to the previous button manager.
void UIObstaclePanelManager::Construct(UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                                       VillageCurrencyManager* villageCurrencyManager,
                                       VillageWorkerSystemManager* villageWorkerSystemManager, Map::GameGrid* gameGrid,
                                       Global::Data::GameDataContainer* gameDataContainer) {
  Unsubscribe();
  _uiBuildingButtonActionManager = uiBuildingButtonActionManager;
  _villageCurrencyManager = villageCurrencyManager;
  _villageWorkerSystemManager = villageWorkerSystemManager;
  _gameGrid = gameGrid;
  _buildingDynamicDataProvider = gameDataContainer ? gameDataContainer->userBuildingDynamicDataProvider : nullptr;
  Subscribe();
}

// Reached from both Construct and OnEnable, in either order. Without a button manager it does
// nothing and leaves the flag clear, so Construct can still subscribe later; the flag keeps the
// handlers from being added twice.
void UIObstaclePanelManager::Subscribe() {
  if (subscribed_ || !_uiBuildingButtonActionManager) return;
  _subscriptions.push_back(_uiBuildingButtonActionManager->OnRemoveObstacleClick.Add(
      [this](BuildingSharedData* d) { OnRemoveObstacleClick(d); }));
  _subscriptions.push_back(_uiBuildingButtonActionManager->OnCloseRemoveObstacleClick.Add(
      [this](BuildingSharedData* d) { OnCloseRemoveObstacleClick(d); }));
  subscribed_ = true;
}

// The handlers capture this, so they must not outlast the component's active time. Clearing the
// flag lets the next OnEnable subscribe again.
void UIObstaclePanelManager::Unsubscribe() {
  _subscriptions.clear();
  subscribed_ = false;
}

void UIObstaclePanelManager::OnEnable() { Subscribe(); }

void UIObstaclePanelManager::OnDisable() { Unsubscribe(); }

bool UIObstaclePanelManager::IsRemoving() const { return SharedData() && SharedData()->IsRemoving; }

void UIObstaclePanelManager::Notify(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}

// Compares unique ids rather than pointers, and a missing record on either side is no match. A
// true result also means SharedData() and its record exist, which the click handlers rely on.
bool UIObstaclePanelManager::IsOwn(const BuildingSharedData* sharedData) const {
  const BuildingSharedData* own = SharedData();
  return own && sharedData && own->DynamicData && sharedData->DynamicData &&
         own->DynamicData->commonContent.uniqueId == sharedData->DynamicData->commonContent.uniqueId;
}

// The worker is checked before the purchase, so a refusal for want of a worker costs nothing. The
// purchase is the last check, and once it succeeds the removal starts.
void UIObstaclePanelManager::OnRemoveObstacleClick(BuildingSharedData* sharedData) {
  if (!IsOwn(sharedData) || SharedData()->IsRemoving) return;
  if (!_villageWorkerSystemManager || !_villageWorkerSystemManager->CanAvailableAWorker()) {
    Notify(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_BUILDER);
    return;
  }
  const auto price = SharedData()->StaticTables().obstacleBuildingStaticData.GetCostData(KindOf(*SharedData()));
  if (!_villageCurrencyManager || !_villageCurrencyManager->TryPurchase(price.cost, price.currencyType)) {
    Notify(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_BUILD);
    return;
  }
  StartRemoveProcess();
  // Raised after the start, so listeners that read the shared data find IsRemoving already true.
  if (_uiBuildingButtonActionManager) _uiBuildingButtonActionManager->OnOpenBuildingDownPanel.Invoke(SharedData());
}

// Expects the checks of OnRemoveObstacleClick to have passed: the worker manager and the shared
// data are used here without a null test.
void UIObstaclePanelManager::StartRemoveProcess() {
  BuildingSharedData* shared = SharedData();
  _villageWorkerSystemManager->SendWorkerForRemoveObstacle(shared);
  shared->IsRemoving = true;
  // Set before UpdateTimeText, which divides by it, and kept as a member because OnTimerChange
  // subtracts the elapsed time from it.
  _removeTime = shared->StaticTables().obstacleBuildingStaticData.GetRemoveTime(KindOf(*shared)).TotalSeconds();
  UpdateTimeText(_removeTime);
  ShowPanel(true);
  _obstacleRemoveTimerCounter = std::make_unique<Core::TimerCounter>(
      nullptr, 0, 0, 0, _removeTime, [this](int d, int h, int m, int s) { OnTimerChange(d, h, m, s); }, nullptr,
      [this] { OnCompleteRemoveObstacle(); }, true);
}

// Takes the seconds left, so the bar empties as time runs: 15 of 60 seconds left gives a fill of
// 0.25. A total of 0 gives an empty bar instead of a division by zero.
void UIObstaclePanelManager::UpdateTimeText(int time) {
  if (timerText) timerText->text = Core::IntExtensions::ConvertToStaticBuildingDate(time);
  if (fillImage)
    fillImage->setFillAmount(_removeTime > 0 ? static_cast<float>(time) / static_cast<float>(_removeTime) : 0.0f);
}

// The timer reports elapsed time in parts, while the bar shows what is left. With a total of 300
// seconds, 1 minute 5 seconds is 65 elapsed and 235 left.
void UIObstaclePanelManager::OnTimerChange(int day, int hour, int minute, int second) {
  const int elapsed = day * 86400 + hour * 3600 + minute * 60 + second;
  UpdateTimeText(_removeTime - elapsed);
}

// Pays the reward, then takes the obstacle out of the grid and the saved list, and releases the
// worker. The order matters at the end: the steps before DestroyBuilding still use this
// component's members and the shared data.
void UIObstaclePanelManager::OnCompleteRemoveObstacle() {
  BuildingSharedData* shared = SharedData();
  // The timer is done; freeing it from its own callback is allowed.
  _obstacleRemoveTimerCounter.reset();
  const auto reward = shared->StaticTables().obstacleBuildingStaticData.GetReward(KindOf(*shared));
  // A reward that finds a full storage is lost, as is what does not fit.
  int remaining = 0;
  if (_villageCurrencyManager)
    (void)_villageCurrencyManager->TryCollect(reward.removalRewardCost.currencyType, reward.removalRewardCost.cost,
                                              remaining);
  // Experience is granted in full, whether or not the storage had room for the currency.
  Events::EventBusProvider::Instance().Publish(Events::ExperienceEvent(reward.experience));
  ShowPanel(false);
  if (_uiBuildingButtonActionManager) _uiBuildingButtonActionManager->OnCloseBuildingDownPanel.Invoke();
  // Taken once for the steps below, which need it for the midpoint, the list entry and the
  // worker's job id. Those steps are skipped if there is no record.
  const auto record = shared->DynamicData;
  if (_gameGrid && record && shared->TypeData)
    _gameGrid->DemolishProcess(record->commonContent.GetMidPoint(), shared->TypeData->scale);
  if (auto* provider = _buildingDynamicDataProvider.get(); provider && record) {
    // This record and no other: a record skipped at load (a trap) may share the cell.
    auto& list = *provider->BuildingMapData().content;
    list.erase(std::remove(list.begin(), list.end(), record), list.end());
    // The list changed in place; without this the removal would not be saved.
    provider->OnBuildingUpgrade();
  }
  shared->IsRemoving = false;
  if (_villageWorkerSystemManager && record)
    _villageWorkerSystemManager->FinishWorkerJobForRemovingObstacle(record->commonContent.uniqueId);
  if (shared->VillageBuilding) shared->VillageBuilding->DestroyBuilding();
}

// Acts only during a removal. StopRemoveProcess clears IsRemoving, so a further cancel click
// brings no second refund.
void UIObstaclePanelManager::OnCloseRemoveObstacleClick(BuildingSharedData* sharedData) {
  if (!IsOwn(sharedData) || !SharedData()->IsRemoving) return;
  const auto price = SharedData()->StaticTables().obstacleBuildingStaticData.GetCostData(KindOf(*SharedData()));
  // What the storage cannot take is lost; the refund says so.
  CancelRefund::ReturnHalf(_villageCurrencyManager, price);
  StopRemoveProcess();
  // Opens the down panel again after the flag is cleared, so listeners see an obstacle that can be
  // removed anew.
  if (_uiBuildingButtonActionManager) _uiBuildingButtonActionManager->OnOpenBuildingDownPanel.Invoke(SharedData());
}

// Undoes StartRemoveProcess: timer, worker, flag and panel. Unlike a completed removal it leaves
// the grid cells and the saved record alone, so the obstacle can be started again with the full
// time.
void UIObstaclePanelManager::StopRemoveProcess() {
  if (_obstacleRemoveTimerCounter) _obstacleRemoveTimerCounter->Dispose();
  _obstacleRemoveTimerCounter.reset();
  if (_villageWorkerSystemManager && SharedData()->DynamicData)
    _villageWorkerSystemManager->FinishWorkerJobForRemovingObstacle(SharedData()->DynamicData->commonContent.uniqueId);
  SharedData()->IsRemoving = false;
  ShowPanel(false);
}

void UIObstaclePanelManager::ShowPanel(bool show) {
  if (!panel) return;
  InGameUI::ShowOverlayPanel(panel, show);
  // Placed at once, so the bar does not wait for the next LateUpdate at its old position.
  if (show) FollowObstacle();
}

// The bar lives in screen space, so it has to be moved again as the camera or the obstacle moves;
// a hidden bar is skipped.
void UIObstaclePanelManager::LateUpdate() {
  if (panel && panel->activeSelf()) FollowObstacle();
}

// Projects the obstacle's world position to the screen and raises it by screenOffsetY in screen
// units. Without a main camera the panel stays where it was.
void UIObstaclePanelManager::FollowObstacle() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !panel) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
  panel->transform()->setPosition({screen.x, screen.y + screenOffsetY, 0});
}

// Builds the component and its bar in code. The button manager and the other services are not set
// here, so clicks go unanswered until Construct is called.
UIObstaclePanelManager* UIObstaclePanelManager::CreateOn(engine::GameObject* obstacle) {
  auto* manager = obstacle->AddComponent<UIObstaclePanelManager>();
  // Dark enough for the white time over it.
  InGameUI::TimeBar bar = InGameUI::MakeTimeBar(obstacle->transform(), "RemoveCanvas", "RemovePanel", {110, 22},
                                                engine::Color(0.15f, 0.4f, 0.6f, 1));
  manager->fillImage = bar.fill;
  // The fill amount set by UpdateTimeText shows only on an image of type Filled; Horizontal makes
  // the bar shrink sideways.
  manager->fillImage->type = engine::ui::Image::Type::Filled;
  manager->fillImage->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  manager->timerText = bar.text;
  manager->panel = bar.panel;
  return manager;
}

}  // namespace InVillage::Buildings
