/*
 * Runs one construction job from its start to its single end. LoadInitialize and OnCompleteBuild
 * ask the shared data for the seconds left and, while the job is still open, send a worker and
 * call StartTimer. The timer, the gem event, the manual call and a zero build time all finish
 * through OnCompleteBuildingProcess, which acts only while _isRunning is set. Construct supplies
 * the worker manager, hub and data providers, and each of them is checked for null where it is
 * used.
 */
#include "game/village/buildings/UIBuildProcessManager.h"

#include <exception>

#include "engine/core/Console.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/notifications/UIImageFiller.h"
#include "game/core/timers/TimerCounter.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingHelper.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"

namespace InVillage::Buildings {

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// TimerCounter type, which the header only declares.
UIBuildProcessManager::UIBuildProcessManager() = default;
UIBuildProcessManager::~UIBuildProcessManager() = default;

void UIBuildProcessManager::Construct(VillageWorkerSystemManager* villageWorkerSystemManager,
                                      InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                                      Global::Data::GameDataContainer* gameDataContainer) {
  _villageWorkerSystemManager = villageWorkerSystemManager;
  _inVillageUpgradeAction = inVillageBuildingsUpgradeAction;
  _currencyDataProvider = gameDataContainer ? gameDataContainer->currencyDataProvider : nullptr;
  _buildingDynamicDataProvider = gameDataContainer ? gameDataContainer->userBuildingDynamicDataProvider : nullptr;
  // The old subscription belongs to the previous hub, so it is dropped first. A job already
  // running then listens on the new one.
  _gemEndHandler.Reset();
  if (_isRunning) ListenForGemEnd();
}

void UIBuildProcessManager::ListenForGemEnd() {
  // One global list holds the handlers of every building: only a running
  // construction can end, so only a running one is on it.
  if (_inVillageUpgradeAction && !_gemEndHandler)
    _gemEndHandler = _inVillageUpgradeAction->OnBuildingGemEndAction.Add(
        [this](int uniqueId) { OnBuildingGemEndActionHandler(uniqueId); });
}

void UIBuildProcessManager::LoadInitialize(engine::Vector2Int) {
  BuildingSharedData* shared = SharedData();
  int left = 0;
  // A construction that ran out while the game was closed is simply over.
  if (!shared || !shared->IsInBuildProcess(left)) return;
  // _isFirstBuild stays false on this path, so the end of a resumed job does not start the wall
  // from here.
  if (_villageWorkerSystemManager) _villageWorkerSystemManager->SendWorkerForBuild(shared);
  StartTimer(left);
}

void UIBuildProcessManager::OnCompleteBuild() {
  BuildingSharedData* shared = SharedData();
  if (!shared || !shared->DynamicData) return;
  // The date has to be written before IsInBuildProcess is asked below, since the record's build
  // date is what marks a construction as open.
  shared->DynamicData->commonContent.buildDate = engine::DateTime::Now().ToInvariantString();
  _isFirstBuild = true;
  int left = 0;
  if (shared->IsInBuildProcess(left)) {
    if (_villageWorkerSystemManager) _villageWorkerSystemManager->SendWorkerForBuild(shared);
    StartTimer(left);
    return;
  }
  // No build time: over at once, told like any other end.
  _isRunning = true;
  OnCompleteBuildingProcess();
}

void UIBuildProcessManager::StartTimer(int leftSeconds) {
  _isRunning = true;
  ListenForGemEnd();
  // An authored panel is kept. Otherwise the panel is built once and reused by later jobs, as
  // BuildPanel fills the panel field.
  if (!panel && _buildsOwnPanel) BuildPanel();
  if (panel) {
    InGameUI::ShowOverlayPanel(panel, true);
    // Places the panel right away instead of leaving it at its old spot until the follower's next
    // LateUpdate.
    if (auto* follower = panel->GetComponent<UIPanelFollower>()) follower->Follow();
  }
  if (imageFiller) imageFiller->FillAmount(1.0f);
  // A counter from an earlier job is disposed before it is replaced, so its callbacks do not act
  // on the new job.
  StopTimer();
  _buildingBuildProcessTimerCounter = std::make_unique<Core::TimerCounter>(
      text, 0, 0, 0, leftSeconds, [this](int d, int h, int m, int s) { OnTimerChange(d, h, m, s); }, nullptr,
      [this] { OnTimerFinish(); }, true);
}

void UIBuildProcessManager::OnTimerChange(int day, int hour, int minute, int second) {
  // The timer counts at most a second a frame; the record's date tells when
  // the construction is really over.
  if (!SharedData()->IsInBuildProcess()) {
    OnCompleteBuildingProcess();
    return;
  }
  const int elapsed = day * 86400 + hour * 3600 + minute * 60 + second;
  const float total = static_cast<float>(SharedData()->GetBuildTime());
  // With a total of 200 seconds and a computed value of 50, the fill is 1 - 50 / 200 = 0.75. A
  // total of zero skips the fill and so avoids the division.
  if (imageFiller && total > 0) imageFiller->FillAmount(1.0f - static_cast<float>(elapsed) / total);
}

void UIBuildProcessManager::OnTimerFinish() { OnCompleteBuildingProcess(); }

// The hub raises this for every running construction, so a building whose record carries another
// id ignores it.
void UIBuildProcessManager::OnBuildingGemEndActionHandler(int uniqueId) {
  BuildingSharedData* shared = SharedData();
  if (!shared || !shared->DynamicData || shared->DynamicData->commonContent.uniqueId != uniqueId) return;
  OnCompleteBuildingProcess();
}

void UIBuildProcessManager::FinishBuildingProcessManuel() { OnCompleteBuildingProcess(); }

void UIBuildProcessManager::OnCompleteBuildingProcess() {
  if (!_isRunning) return;
  // Cleared before anything is called, so a listener that asks for the end again during the steps
  // below returns at the guard.
  _isRunning = false;
  // May be the raise now calling this; the event skips it from here on.
  _gemEndHandler.Reset();
  StopTimer();
  BuildingSharedData* shared = SharedData();
  auto& record = shared->DynamicData->commonContent;
  if (_villageWorkerSystemManager) _villageWorkerSystemManager->FinishWorkerJobForBuild(record.uniqueId);
  // Its listeners still find the construction date set.
  shared->EventData.OnCompleteBuildProcess.Invoke();
  record.buildDate.clear();
  if (_inVillageUpgradeAction && shared->TypeData)
    _inVillageUpgradeAction->OnBuildingBuildEndAction(shared->TypeData->category, shared->TypeData->type);
  if (_currencyDataProvider && Global::Data::BuildingHelper::HoldsStorageCapacity(shared->TypeData)) {
    // A failure while recounting storages is logged and goes no further. Otherwise the panel would
    // stay up, the map would go unwritten and a new wall would not be started.
    try {
      _currencyDataProvider->UpdateCapacityAndStorages();
    } catch (const std::exception& e) {
      engine::Debug::LogException(e, this);
    }
  }
  PanelDeActive();
  // The provider is held weakly and may already be gone; the write is then skipped.
  if (auto* provider = _buildingDynamicDataProvider.get()) provider->OnBuildingUpgrade();
  // A new wall joins its neighbours once it stands; saved walls are started
  // by the spawner.
  if (_isFirstBuild && shared->VillageBuilding) shared->VillageBuilding->OnInitializeWall();
  _isFirstBuild = false;
}

void UIBuildProcessManager::PanelDeActive() {
  if (panel) InGameUI::ShowOverlayPanel(panel, false);
}

// Only disposes the counter and keeps the object, because the end step can be running inside one
// of that counter's own callbacks. It is freed when StartTimer replaces it or in OnDestroy.
void UIBuildProcessManager::StopTimer() {
  if (_buildingBuildProcessTimerCounter) _buildingBuildProcessTimerCounter->Dispose();
}

void UIBuildProcessManager::OnDestroy() {
  // The handler captures this, so it has to leave the hub's list before the component goes.
  _gemEndHandler.Reset();
  StopTimer();
  _buildingBuildProcessTimerCounter.reset();
}

void UIPanelFollower::Follow() {
  engine::Camera* camera = engine::Camera::main();
  // Without a main camera or a target the panel keeps its last position.
  if (!camera || !target) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(target->position());
  // The offset is in screen pixels, so it does not change with zoom: a point at y 300 puts the
  // panel at 340 with the default of 40.
  transform()->setPosition({screen.x, screen.y + screenOffsetY, 0});
}

UIBuildProcessManager* UIBuildProcessManager::CreateOn(engine::GameObject* building) {
  auto* manager = building->AddComponent<UIBuildProcessManager>();
  // Set after AddComponent and read only in StartTimer, so no canvas exists until a construction
  // needs one.
  manager->_buildsOwnPanel = true;
  return manager;
}

void UIBuildProcessManager::BuildPanel() {
  constexpr float kWidth = 110, kHeight = 22, kInset = 2;
  // Dark enough for the white time over it.
  InGameUI::TimeBar bar = InGameUI::MakeTimeBar(transform(), "BuildProcessCanvas", "BuildProcessPanel",
                                                {kWidth, kHeight}, engine::Color(0.2f, 0.45f, 0.2f, 1));
  // The panel sits on its own canvas, so the follower needs the building's transform as its
  // target.
  bar.panel->AddComponent<UIPanelFollower>()->target = transform();
  // The bar grows from the left edge.
  auto* fillRect = static_cast<engine::ui::RectTransform*>(bar.fill->transform());
  fillRect->setAnchorMax({0, 1});
  // With the pivot on the left edge, a change of width moves only the right end. The full width is
  // 110 - 2 * 2 = 106, the same as the filler's upper range below.
  fillRect->setPivot({0, 0.5f});
  fillRect->setAnchoredPosition({kInset, 0});
  fillRect->setSizeDelta({kWidth - 2 * kInset, -2 * kInset});
  auto* filler = bar.fill->gameObject()->AddComponent<Core::UIImageFiller>();
  filler->image = bar.fill;
  filler->type = Core::UIImageFiller::Type::Horizontal;
  filler->range = {0, kWidth - 2 * kInset};
  filler->value = 1;
  // StartTimer reads these three fields as soon as this returns, so built and authored panels are
  // handled alike from there.
  text = bar.text;
  panel = bar.panel;
  imageFiller = filler;
}

}  // namespace InVillage::Buildings
