/*
 * Turns presses, removals and gem purchases into housed soldiers. The services share two vectors
 * kept in the same order: the queue of records and the mirror of bare kinds that gets saved.
 * BarracksSoldierCreate appends to both and counts down the head; its finish passes the unit to
 * the spawn service and starts the next head. BarracksProductionEndService edits the same vectors
 * for removal, cancel and gems, and stops or restarts that countdown. Construct must wire the
 * services before Start refills the queue from the saved list.
 */
#include "game/interface/UIBarracksPanelSoldierCreator.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Transform.h"
#include "engine/rx/FrameHub.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/timers/TimerCounter.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/interface/UITrainedSoldierWalk.h"
#include "game/village/army/VillageArmyCamp.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace InGameUI {

using Global::Data::BarracksSoldier;
using Global::Data::BuildingBarracksContentDynamicData;

namespace {
// Without a notification sender the message is silently dropped.
void Toast(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}
}  // namespace

// 3725 gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "01:02:05"; 3599 stays in the
// short form as "59:59".
std::string QueueTimeText(int totalSeconds) {
  const int t = std::max(0, totalSeconds);
  // Even the largest int gives only six hour digits, so the text fits with room to spare.
  char text[32];
  if (t >= 3600)
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  else
    std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
  return text;
}

// ---- ArmyCampSoldierSpawnService ----

ArmyCampSoldierSpawnService::ArmyCampSoldierSpawnService(UIBarracksPanelManager* barracksPanelManager,
                                                         InVillage::VillageArmyCampProvider* villageArmyCampProvider,
                                                         InVillage::UIArmyActionManager* armyActionManager)
    : _barracksPanelManager(barracksPanelManager),
      _villageArmyCampProvider(villageArmyCampProvider),
      _armyActionManager(armyActionManager) {
  engine::Debug::Log("ArmyCampSoldierSpawnService");
}

void ArmyCampSoldierSpawnService::BarracksSoldierCreateDoneArmyCampSoldierCreate(const TrainingRecord& data) {
  if (!_villageArmyCampProvider) return;
  InVillage::Buildings::VillageArmyCamp* camp = nullptr;
  // The question is for one unit's capacity, so free room scattered over several camps does not
  // help a large unit.
  if (!_villageArmyCampProvider->GetSuitableCamp(data.capacity, camp) || !camp) return;
  // The camp lookup above runs even when no walk callback is set; only the visible walk depends on
  // it.
  if (walk) walk(data.barracksSoldier, _villageArmyCampProvider->GetBarackPosition(), camp->transform()->position());
}

// ---- BarracksSoldierCreate ----

BarracksSoldierCreate::BarracksSoldierCreate(UIBarracksPanelSoldierCreator* panelSoldierCreator,
                                             UIBarracksPanelManager* barracksPanelManager,
                                             InVillage::UIArmyActionManager* armyActionManager,
                                             ArmyCampSoldierSpawnService* soldierCampSoldierSpawnerService)
    : _panelSoldierCreator(panelSoldierCreator),
      _barracksPanelManager(barracksPanelManager),
      _armyActionManager(armyActionManager),
      _soldierCampSoldierSpawnerService(soldierCampSoldierSpawnerService) {
  // The handler captures this, so its subscription sits in a member that Release can reset before
  // the object goes.
  if (_armyActionManager)
    _clickHandler = _armyActionManager->OnClickBarackSoldierButton.Add(
        [this](const TrainingRecord& record) { OnClickBarackSoldierButton(record); });
}

// Defined here because the header only forward-declares TimerCounter, and unique_ptr needs the
// complete type to destroy it.
BarracksSoldierCreate::~BarracksSoldierCreate() = default;

// Cuts off both ways back into this object, the press and the countdown. A second call finds
// nothing left and does no harm.
void BarracksSoldierCreate::Release() {
  _clickHandler = {};
  DisposeTimer();
}

void BarracksSoldierCreate::OnClickBarackSoldierButton(const TrainingRecord& soldierCreateData) {
  // The gem finish owns the queue until its last unit is handed over.
  if (_panelSoldierCreator->IsHandingOver()) return;
  if (!_panelSoldierCreator->CanCreateSoldier(soldierCreateData.capacity)) {
    Toast("Capacity full!");
    return;
  }
  AddSoldierCreateData(soldierCreateData);
  // A copy: a listener that queues or removes cannot pull the record away.
  const TrainingRecord queued = _panelSoldierCreator->CreateData().back();
  // Listeners hear that the unit is queued before CreateBarackSoldier announces its start.
  if (_armyActionManager) _armyActionManager->OnUpdateCreatePanelBarackSoldier.Invoke(queued);
  // One entry means no head was training before this press, so it has to be started here. With two
  // or more, OnTimerFinish reaches the new unit in its turn.
  if (_panelSoldierCreator->CreateData().size() == 1) CreateBarackSoldier();
}

void BarracksSoldierCreate::AddSoldierCreateData(const TrainingRecord& soldierCreateData) {
  TrainingRecord record = soldierCreateData;
  // The caller's id is overwritten so that two units of one kind can be told apart on removal. Ids
  // begin at 1, which leaves 0 free to mean "no id" in OnRemoveSoldierHandler.
  record.queueId = _panelSoldierCreator->NextQueueId();
  record.inProduction = false;
  _panelSoldierCreator->CreateData().push_back(record);
  // Pushed together with the record: entry n of the mirror must be the kind of entry n of the
  // queue, since OnTimerFinish erases both fronts as a pair.
  _panelSoldierCreator->CreateSoldiers().push_back({static_cast<int32_t>(record.barracksSoldier)});
  _panelSoldierCreator->StoreMirror();
}

// Starts the head from its full time, whoever calls: a first press, a finished unit, the removal
// of the training unit or the restore. An empty queue ends the chain quietly.
void BarracksSoldierCreate::CreateBarackSoldier() {
  auto& queue = _panelSoldierCreator->CreateData();
  if (queue.empty()) return;
  queue.front().inProduction = true;
  _createTime = queue.front().defaultCreateTime;
  // Listeners get a copy, because one that changes the queue could move or erase the front entry
  // during the call.
  const TrainingRecord head = queue.front();
  if (_armyActionManager) _armyActionManager->OnStartCreateSoldier.Invoke(head);
  SetTime();
  // The count-down needs a length; a kind without a training time takes a second.
  _barracksSoldierCreateTimeCounter = std::make_unique<Core::TimerCounter>(
      nullptr, 0, 0, 0, std::max(1, _createTime), [this](int d, int h, int m, int s) { OnTimerChange(d, h, m, s); },
      nullptr, [this] { OnTimerFinish(); }, true);
}

// The tick carries no time of its own; listeners get a bare signal and the four parts are ignored.
void BarracksSoldierCreate::OnTimerChange(int /*day*/, int /*hour*/, int /*minute*/, int /*second*/) {
  if (_armyActionManager) _armyActionManager->OnUpdateCreateSoldierTime.Invoke();
}

// Houses the head, takes it off both vectors, saves, reports it and then starts the next one. The
// order matters: the queue is already saved without the unit when OnSoldierCreateDone reaches its
// listeners.
void BarracksSoldierCreate::OnTimerFinish() {
  auto& queue = _panelSoldierCreator->CreateData();
  auto& mirror = _panelSoldierCreator->CreateSoldiers();
  if (queue.empty() || mirror.empty()) return;
  // Copied first, since the erase below destroys the entry and the done event still needs it.
  TrainingRecord record = queue.front();
  _soldierCampSoldierSpawnerService->BarracksSoldierCreateDoneArmyCampSoldierCreate(record);
  mirror.erase(mirror.begin());
  queue.erase(queue.begin());
  _panelSoldierCreator->StoreMirror();
  record.inProduction = false;
  SetTime();
  if (_armyActionManager) _armyActionManager->OnSoldierCreateDone.Invoke(record);
  // Freed here, from inside its own finish: the timer allows it.
  _barracksSoldierCreateTimeCounter.reset();
  // Must follow the reset above, which would otherwise free the next unit's new countdown.
  CreateBarackSoldier();
}

// Stamps the start and the finish of a unit, and a restore.
void BarracksSoldierCreate::SetTime() { _panelSoldierCreator->WriteDate(); }

// Stops the countdown without housing the head or touching the queue. A caller that leaves units
// queued must call CreateBarackSoldier, or training stands still.
void BarracksSoldierCreate::DisposeTimer() {
  if (_barracksSoldierCreateTimeCounter) _barracksSoldierCreateTimeCounter->Dispose();
  _barracksSoldierCreateTimeCounter.reset();
}

// ---- BarracksProductionEndService ----

BarracksProductionEndService::BarracksProductionEndService(
    UIBarracksPanelSoldierCreator* panelSoldierCreator, UIBarracksPanelManager* barracksPanelManager,
    InVillage::UIArmyActionManager* armyActionManager, ArmyCampSoldierSpawnService* soldierCampSoldierSpawnerService,
    BarracksSoldierCreate* barracksSoldierCreate)
    : _panelSoldierCreator(panelSoldierCreator),
      _barracksPanelManager(barracksPanelManager),
      _armyActionManager(armyActionManager),
      _soldierCampSoldierSpawnerService(soldierCampSoldierSpawnerService),
      _barracksSoldierCreate(barracksSoldierCreate) {
  if (!_armyActionManager) return;
  _removeHandler = _armyActionManager->OnSoldierRemove.Add(
      [this](const TrainingRecord& data, int index) { OnRemoveSoldierHandler(data, index); });
  _gemHandler = _armyActionManager->OnSoldierCreateDoneWithGemButtonClick.Add(
      [this] { OnSoldierCreateDoneWithGemButtonClickHandler(); });
  _endHandler = _armyActionManager->OnCreateSoldierEnd.Add([this] { OnCreateSoldierEndHandler(); });
}

void BarracksProductionEndService::Release() {
  _removeHandler = {};
  _gemHandler = {};
  _endHandler = {};
  // IsHandingOver looks at both the frame subscription and the list, so both are cleared.
  _handOverFrames.Dispose();
  _handOver.clear();
}

// Removes one unit and moves training on if that unit was the one in production. It is ignored
// during a hand-over.
void BarracksProductionEndService::OnRemoveSoldierHandler(const TrainingRecord& data, int /*index*/) {
  if (IsHandingOver()) return;
  auto& queue = _panelSoldierCreator->CreateData();
  // A record with an id matches only that unit; id 0 falls back to the first of the same kind.
  // With ids 3, 4 and 5 of one kind, id 4 takes the middle one and id 0 takes unit 3.
  auto it = std::find_if(queue.begin(), queue.end(), [&](const TrainingRecord& r) {
    return data.queueId ? r.queueId == data.queueId : r.barracksSoldier == data.barracksSoldier;
  });
  if (it == queue.end()) return;
  // Worked out before the erase, which invalidates the iterator.
  const bool training = it == queue.begin() && it->inProduction;
  queue.erase(it);
  // Cleared first because UpdateCreateSoldiers only appends; without this each kind would be
  // listed twice.
  _panelSoldierCreator->CreateSoldiers().clear();
  UpdateCreateSoldiers();
  // A unit removed from behind the head leaves the running countdown alone.
  if (!training) return;
  _barracksSoldierCreate->DisposeTimer();
  if (!queue.empty()) _barracksSoldierCreate->CreateBarackSoldier();
}

// Cancels the whole queue: nothing is housed, and the emptied mirror is saved.
void BarracksProductionEndService::OnCreateSoldierEndHandler() {
  if (IsHandingOver()) return;
  _panelSoldierCreator->CreateSoldiers().clear();
  _panelSoldierCreator->CreateData().clear();
  _panelSoldierCreator->StoreMirror();
  _barracksSoldierCreate->DisposeTimer();
}

void BarracksProductionEndService::OnSoldierCreateDoneWithGemButtonClickHandler() {
  if (IsHandingOver()) return;
  // Taken whole at the purchase: a count-down end, a press or a removal
  // during the hand-over cannot house a unit twice or lose one.
  _barracksSoldierCreate->DisposeTimer();
  auto& queue = _panelSoldierCreator->CreateData();
  // Moving the units here keeps their room reserved: QueuedCapacity adds HandOverCapacity to the
  // now empty queue.
  _handOver.assign(queue.begin(), queue.end());
  queue.clear();
  _panelSoldierCreator->CreateSoldiers().clear();
  _panelSoldierCreator->StoreMirror();
  // With nothing queued the completion event still fires, at once, so its listeners are not left
  // waiting.
  if (_handOver.empty()) {
    if (_armyActionManager) _armyActionManager->OnSoldierCreateDoneWithGem.Invoke();
    return;
  }
  // The first unit goes out within the press and the rest follow by frame. For three units that is
  // one now, one on each of the next two frames, and the completion event on the third.
  HandOverNext();
  _handOverFrames = engine::rx::FrameHub::Current().Subscribe([this](int64_t) { HandOverNext(); });
}

void BarracksProductionEndService::HandOverNext() {
  // Reached a frame after the last unit, so completion is reported after every unit's own event.
  // Until then the live subscription keeps IsHandingOver true.
  if (_handOver.empty()) {
    _handOverFrames.Dispose();
    if (_armyActionManager) _armyActionManager->OnSoldierCreateDoneWithGem.Invoke();
    return;
  }
  const TrainingRecord record = _handOver.front();
  // Popped before the camp is asked, so the unit no longer counts as waiting while it is being
  // housed.
  _handOver.pop_front();
  _soldierCampSoldierSpawnerService->BarracksSoldierCreateDoneArmyCampSoldierCreate(record);
  if (_armyActionManager) _armyActionManager->OnSoldierCreateDoneWithGemInBarrackSoldierCreator.Invoke(record);
}

int BarracksProductionEndService::HandOverCapacity() const {
  int sum = 0;
  for (const TrainingRecord& r : _handOver) sum += r.capacity;
  return sum;
}

// Appends the queue's kinds to the mirror and saves it; the caller must have emptied the mirror.
void BarracksProductionEndService::UpdateCreateSoldiers() {
  auto& mirror = _panelSoldierCreator->CreateSoldiers();
  for (const TrainingRecord& r : _panelSoldierCreator->CreateData())
    mirror.push_back({static_cast<int32_t>(r.barracksSoldier)});
  _panelSoldierCreator->StoreMirror();
}

// ---- BarracksProductionStateRestorer ----

BarracksProductionStateRestorer::BarracksProductionStateRestorer(UIBarracksPanelSoldierCreator* panelSoldierCreator,
                                                                 UIBarracksPanelManager* barracksPanelManager,
                                                                 InVillage::UIArmyActionManager* armyActionManager,
                                                                 BarracksSoldierCreate* barracksSoldierCreate)
    : _panelSoldierCreator(panelSoldierCreator),
      _barracksPanelManager(barracksPanelManager),
      _armyActionManager(armyActionManager),
      _barracksSoldierCreate(barracksSoldierCreate) {}

void BarracksProductionStateRestorer::StartCreateArmy() {
  auto* provider = _barracksPanelManager ? _barracksPanelManager->BuildingDynamicDataProvider() : nullptr;
  // With nothing saved it returns before writing anything, so the saved date stays as it was.
  if (!provider || provider->ArmyContent().soldiersContent.empty()) return;
  const auto saved = provider->ArmyContent().soldiersContent;
  const auto& kinds = UIBarracksPanelManager::TrainableSoldiers();
  auto& queue = _panelSoldierCreator->CreateData();
  int dropped = 0;
  for (const BuildingBarracksContentDynamicData& entry : saved) {
    // Despite its name this is the soldier's enum number, used as an index into the trainable
    // kinds. That list must stay in enum order, or a saved queue comes back as other soldiers.
    const int kind = entry.havingSoldierUniqueID;
    // With seven kinds, 0 to 6 pass while -1 and 7 are dropped.
    if (kind < 0 || kind >= static_cast<int>(kinds.size())) {
      ++dropped;
      continue;
    }
    // Only the kind was saved; the rest of the record is made anew, so a restored unit follows
    // what the manager gives now.
    TrainingRecord record = _barracksPanelManager->CreateBarackSoldierData(kinds[static_cast<size_t>(kind)]);
    record.queueId = _panelSoldierCreator->NextQueueId();
    queue.push_back(record);
  }
  if (dropped)
    engine::Debug::LogWarning("The saved training queue had " + std::to_string(dropped) +
                              " unit(s) of no trainable kind; they were dropped");
  ProcessCreateData(0);
  // Rebuilt from the queue rather than kept from the save, so dropped entries also leave the file
  // and the two vectors line up again.
  _panelSoldierCreator->CreateSoldiers().clear();
  for (const TrainingRecord& r : queue)
    _panelSoldierCreator->CreateSoldiers().push_back({static_cast<int32_t>(r.barracksSoldier)});
  _panelSoldierCreator->StoreMirror();
  _barracksSoldierCreate->SetTime();
  if (queue.empty()) return;
  const std::vector<TrainingRecord> rebuilt = queue;
  // Listeners get the whole rebuilt list before the start event of its head.
  if (_armyActionManager) _armyActionManager->OnStartCreateSoldierProcess.Invoke(rebuilt);
  _barracksSoldierCreate->CreateBarackSoldier();
}

// ---- UIBarracksPanelSoldierCreator ----

void UIBarracksPanelSoldierCreator::Construct(UIBarracksPanelManager* barracksPanelManager,
                                              InVillage::VillageArmyCampProvider* villageArmyCampProvider,
                                              InVillage::UIArmyActionManager* armyActionManager,
                                              Global::Data::GameDataContainer* /*gameDataContainer*/) {
  _barracksPanelManager = barracksPanelManager;
  _villageArmyCampProvider = villageArmyCampProvider;
  _armyActionManager = armyActionManager;
  // On a repeated call the old services let go of their events and timer before they are replaced;
  // otherwise one press could be handled twice.
  if (_barracksProductionEndService) _barracksProductionEndService->Release();
  if (_barracksSoldierCreate) _barracksSoldierCreate->Release();
  _armyCampSoldierSpawnService =
      std::make_unique<ArmyCampSoldierSpawnService>(barracksPanelManager, villageArmyCampProvider, armyActionManager);
  _armyCampSoldierSpawnService->walk = [this](BarracksSoldier kind, engine::Vector3 from, engine::Vector3 to) {
    SpawnWalker(kind, from, to);
  };
  // Each service takes raw pointers to those made before it, so this order of creation must hold.
  _barracksSoldierCreate = std::make_unique<BarracksSoldierCreate>(this, barracksPanelManager, armyActionManager,
                                                                   _armyCampSoldierSpawnService.get());
  _barracksProductionStateRestorer = std::make_unique<BarracksProductionStateRestorer>(
      this, barracksPanelManager, armyActionManager, _barracksSoldierCreate.get());
  // Its member is declared last and so destroyed first, before the services it points to.
  _barracksProductionEndService = std::make_unique<BarracksProductionEndService>(
      this, barracksPanelManager, armyActionManager, _armyCampSoldierSpawnService.get(), _barracksSoldierCreate.get());
}

void UIBarracksPanelSoldierCreator::Start() {
  if (_barracksProductionStateRestorer) _barracksProductionStateRestorer->StartCreateArmy();
  if (_armyCampSoldierSpawnService) _armyCampSoldierSpawnService->ArmyCampSoldierCreate();
}

void UIBarracksPanelSoldierCreator::OnDestroy() {
  if (_barracksProductionEndService) _barracksProductionEndService->Release();
  if (_barracksSoldierCreate) _barracksSoldierCreate->Release();
}

// Counts room promised but not yet taken in a camp, including units bought with gems that still
// wait for their frame.
int UIBarracksPanelSoldierCreator::QueuedCapacity() const {
  int sum = 0;
  for (const TrainingRecord& r : _createData) sum += r.capacity;
  if (_barracksProductionEndService) sum += _barracksProductionEndService->HandOverCapacity();
  return sum;
}

// With 20 free and 15 queued, a unit of 5 fits (5 >= 5) and one of 6 does not. Without a camp
// provider the free room is 0.
bool UIBarracksPanelSoldierCreator::CanCreateSoldier(int soldierCapacity) const {
  const int empty = _villageArmyCampProvider ? _villageArmyCampProvider->GetEmptyCapacity() : 0;
  return empty - QueuedCapacity() >= soldierCapacity;
}

// Not the opposite of CanCreateSoldier: with 20 free and 18 queued this is false, yet a unit of 5
// is refused.
bool UIBarracksPanelSoldierCreator::CapacityIsFull() const {
  const int empty = _villageArmyCampProvider ? _villageArmyCampProvider->GetEmptyCapacity() : 0;
  return QueuedCapacity() >= empty;
}

bool UIBarracksPanelSoldierCreator::IsTrainingSoldier() const { return !_createData.empty(); }

bool UIBarracksPanelSoldierCreator::IsHandingOver() const {
  return _barracksProductionEndService && _barracksProductionEndService->IsHandingOver();
}

// Replaces the saved list whole, so callers must bring the mirror in step with the queue first.
void UIBarracksPanelSoldierCreator::StoreMirror() {
  auto* provider = _barracksPanelManager ? _barracksPanelManager->BuildingDynamicDataProvider() : nullptr;
  if (!provider) return;
  provider->ArmyContent().soldiersContent = _createSoldiers;
  // No building is upgraded here; this call gets the changed content written.
  provider->OnBuildingUpgrade();
}

void UIBarracksPanelSoldierCreator::WriteDate() {
  auto* provider = _barracksPanelManager ? _barracksPanelManager->BuildingDynamicDataProvider() : nullptr;
  if (!provider) return;
  // The invariant form keeps the saved date independent of the device's language settings.
  provider->ArmyContent().barackArmyDateTime = engine::DateTime::Now().ToInvariantString();
  provider->OnBuildingUpgrade();
}

void UIBarracksPanelSoldierCreator::SpawnWalker(BarracksSoldier kind, engine::Vector3 from, engine::Vector3 to) {
  UITrainedSoldierWalk::Spawn(engine::EnumName(kind), from, to);
}

}  // namespace InGameUI
