/*
 * Shows the training queue of the barracks as rows, where neighbouring units of one kind share a
 * row, together with the total time, the gem price and the housing in use. Hub events drive it:
 * queued records go through UpdateCreatePanel, a started unit sets the timer of the front row,
 * each tick lowers it, and a finished unit is taken out by its queue id. _soldierCreateData holds
 * the records and _uiSoldierCreateData the rows, both in queue order, and the two must change
 * together. Rows that run empty are reset and kept in _uiSoldierPool for reuse.
 */
#include "game/interface/UIBarackCreatePanelController.h"

#include <algorithm>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/timers/GemPrice.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/interface/UIBarracksPanelSoldierCreator.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace InGameUI {

// ---- UIBarackCreateSoldier ----

void UIBarackCreateSoldier::SetBarackSoldierData(const Record& record, UIBarackCreatePanelController* controller) {
  _record = record;
  _hasRecord = true;
  _controller = controller;
  // Despite its name soldierImage takes text here: the name of the soldier kind.
  if (soldierImage) soldierImage->text = engine::EnumName(record.barracksSoldier);
  _soldierCreateTime = record.createTime;
  // Assigning drops the listener of an earlier use, so a reused row does not react twice to one
  // click.
  _removeClick = removeButton ? removeButton->onClick.Add([this] { RemoveButtonOnHandler(); }) : engine::Subscription{};
  WriteCount();
}

// Swaps in the unit now in training without touching the row's count or units. The timer's text
// and bar follow only with OnStartTimer.
void UIBarackCreateSoldier::NewSoldierStartCreatedSetData(const Record& record) {
  _record = record;
  _soldierCreateTime = record.createTime;
}

// Removes the unit from this row and tells whether it was here. OnSoldierCreateDoneHandler relies
// on that answer to find the row.
bool UIBarackCreateSoldier::TakeUnit(int queueId) {
  auto it = std::find_if(_units.begin(), _units.end(), [&](const Record& r) { return r.queueId == queueId; });
  if (it == _units.end()) return false;
  _units.erase(it);
  return true;
}

void UIBarackCreateSoldier::OnStartTimer() {
  if (sliderParent) sliderParent->SetActive(true);
  _soldierCreateTime = _record.createTime;
  WriteTimer();
  if (soldierTimerSlider) soldierTimerSlider->setFillAmount(1.0f);
  if (_controller) _controller->SetSoldierCreateTotalTime();
}

void UIBarackCreateSoldier::OnUpdateTimer() {
  // One call stands for one second, and the time stops at 0 if ticks go on after the end.
  _soldierCreateTime = std::max(0, _soldierCreateTime - 1);
  WriteTimer();
  // The bar shows the share of the kind's full time still left: 15 of 20 seconds gives 0.75. A
  // full time of 0 would divide by zero, so the bar is then left alone.
  if (soldierTimerSlider && _record.defaultCreateTime > 0)
    soldierTimerSlider->setFillAmount(static_cast<float>(_soldierCreateTime) /
                                      static_cast<float>(_record.defaultCreateTime));
  if (_controller) _controller->SetSoldierCreateTotalTime();
}

void UIBarackCreateSoldier::IncreaseIndex() {
  ++_index;
  WriteCount();
}

void UIBarackCreateSoldier::DecreaseIndex() {
  --_index;
  WriteCount();
}

void UIBarackCreateSoldier::Reset() {
  // Back to 1, not 0: a reused row gets its first unit without a call to IncreaseIndex, so the 1
  // already counts that unit.
  _index = 1;
  _hasRecord = false;
  _record = {};
  _units.clear();
  if (sliderParent) sliderParent->SetActive(false);
  if (timerText) timerText->text.clear();
  WriteCount();
}

void UIBarackCreateSoldier::SliderActivated(bool activated) {
  if (sliderParent) sliderParent->SetActive(activated);
}

void UIBarackCreateSoldier::RemoveButtonOnHandler() {
  if (_units.empty() || !_controller) return;
  // The row's last unit: the one queued latest of the row.
  const Record unit = _units.back();
  // The unit was copied above because this destroys the stored record, which the controller still
  // needs.
  _units.pop_back();
  DecreaseIndex();
  UIBarackCreatePanelController* controller = _controller;
  // Has to come before Reset. At 0 the controller finds the row to drop by its count, and Reset
  // would already have set that back to 1.
  controller->OnSoldierRemoveHandler(unit, _index);
  if (_index <= 0) {
    Reset();
    controller->ReturnToPool(this);
  }
}

void UIBarackCreateSoldier::WriteCount() {
  if (countText) countText->text = std::to_string(_index);
}

void UIBarackCreateSoldier::WriteTimer() {
  if (timerText) timerText->text = QueueTimeText(_soldierCreateTime);
}

// ---- UIBarackCreatePanelController ----

void UIBarackCreatePanelController::Construct(InVillage::VillageArmyCampProvider* villageArmyCampProvider,
                                              InVillage::UIArmyActionManager* armyActionManager,
                                              Global::Data::GameDataContainer* gameDataContainer) {
  _villageArmyCampProvider = villageArmyCampProvider;
  _armyActionManager = armyActionManager;
  _gemDataProvider = gameDataContainer ? gameDataContainer->gemDataProvider : nullptr;
  _subscriptions.clear();
  if (auto* hub = _armyActionManager) {
    _subscriptions.push_back(hub->OnUpdateCreatePanelBarackSoldier.Add(
        [this](const Record& r) { OnUpdateCreatePanelBarackSoldierHandler(r); }));
    _subscriptions.push_back(hub->OnSoldierCreateDone.Add([this](const Record& r) { OnSoldierCreateDoneHandler(r); }));
    _subscriptions.push_back(hub->OnStartCreateSoldierProcess.Add(
        [this](const std::vector<Record>& list) { OnStartCreateSoldierProcessHandler(list); }));
    _subscriptions.push_back(
        hub->OnStartCreateSoldier.Add([this](const Record& r) { OnStartCreateSoldierHandler(r); }));
    _subscriptions.push_back(hub->OnUpdateCreateSoldierTime.Add([this] { OnInfoPanelUpdateHandler(); }));
    _subscriptions.push_back(hub->OnUpdateArmyCampCapacity.Add([this] { OnUpdateArmyCampCapacityHandler(); }));
    _subscriptions.push_back(hub->OnSoldierCreateDoneWithGem.Add([this] { OnSoldierCreateDoneWithGemHandler(); }));
  }
  if (trainingEndWithGemButton)
    _subscriptions.push_back(
        trainingEndWithGemButton->onClick.Add([this] { OnTrainingEndWithGemButtonClickHandler(); }));
  if (trainingEndButton)
    _subscriptions.push_back(trainingEndButton->onClick.Add([this] { OnTrainingEndButtonClickHandler(); }));
  if (totalCreateTimeParent) totalCreateTimeParent->SetActive(!_uiSoldierCreateData.empty());
  // Hidden until OnStartCreateSoldier reports a unit in training.
  ShowGemButton(false);
  SetCapacity();
}

// Gives an idle row if one is left, otherwise a new one from createSoldierPrefab, or null when
// that is not set. Slots whose row no longer exists are dropped on the way.
UIBarackCreateSoldier* UIBarackCreatePanelController::TakeEntry() {
  while (!_uiSoldierPool.empty()) {
    UIBarackCreateSoldier* idle = _uiSoldierPool.back().get();
    _uiSoldierPool.pop_back();
    if (idle) {
      idle->gameObject()->SetActive(true);
      return idle;
    }
  }
  engine::Transform* parent = createSoldierPanelArea ? createSoldierPanelArea->transform() : transform();
  return createSoldierPrefab ? createSoldierPrefab(parent) : nullptr;
}

// Only hides and stores the row. The caller has to reset it and take it off _uiSoldierCreateData,
// since TakeEntry hands it out as it is.
void UIBarackCreatePanelController::ReturnToPool(UIBarackCreateSoldier* item) {
  if (!item) return;
  item->gameObject()->SetActive(false);
  _uiSoldierPool.emplace_back(item);
}

void UIBarackCreatePanelController::ShowGemButton(bool shown) {
  if (trainingEndWithGemButton) trainingEndWithGemButton->gameObject()->SetActive(shown);
}

void UIBarackCreatePanelController::OnUpdateCreatePanelBarackSoldierHandler(const Record& record) {
  // The record goes in first because UpdateCreatePanel compares the last row with the last record
  // of this list.
  _soldierCreateData.push_back(record);
  UpdateCreatePanel(record);
  SetSoldierCreateTotalTime();
}

void UIBarackCreatePanelController::UpdateCreatePanel(const Record& record) {
  const size_t n = _soldierCreateData.size();
  if (n == 0) return;
  // Only the last row is compared, so the rows keep the queue's order: units A, A, B, A become
  // rows of A 2, B 1 and A 1, not A 3 and B 1.
  if (n > 1 && !_uiSoldierCreateData.empty() &&
      _uiSoldierCreateData.back()->UIBarracksCreateSoldierData().barracksSoldier ==
          _soldierCreateData.back().barracksSoldier) {
    _uiSoldierCreateData.back()->AddUnit(record);
    _uiSoldierCreateData.back()->IncreaseIndex();
    SetCapacity();
    return;
  }
  UIBarackCreateSoldier* entry = TakeEntry();
  if (!entry) return;
  // The newest row comes first among its siblings, so the display order is the reverse of
  // _uiSoldierCreateData, whose front is the row in training.
  entry->transform()->SetAsFirstSibling();
  _uiSoldierCreateData.push_back(entry);
  entry->SetBarackSoldierData(record, this);
  entry->AddUnit(record);
  SetCapacity();
}

void UIBarackCreatePanelController::OnStartCreateSoldierProcessHandler(const std::vector<Record>& list) {
  for (const Record& record : list) {
    _soldierCreateData.push_back(record);
    UpdateCreatePanel(record);
  }
  SetSoldierCreateTotalTime();
  SetCapacity();
}

void UIBarackCreatePanelController::OnStartCreateSoldierHandler(const Record& record) {
  ShowGemButton(true);
  if (_uiSoldierCreateData.empty()) return;
  UIBarackCreateSoldier* head = _uiSoldierCreateData.front();
  // The record is replaced first, because OnStartTimer takes the starting time from it.
  head->NewSoldierStartCreatedSetData(record);
  head->OnStartTimer();
  SetSoldierCreateTotalTime();
}

void UIBarackCreatePanelController::OnInfoPanelUpdateHandler() {
  // Units are trained in queue order, so only the front row's timer runs.
  if (!_uiSoldierCreateData.empty()) _uiSoldierCreateData.front()->OnUpdateTimer();
}

void UIBarackCreatePanelController::OnSoldierCreateDoneHandler(const Record& record) {
  // Hidden between two units; the start of the next one shows the button again.
  ShowGemButton(false);
  // The test also changes the row: TakeUnit removes the unit where it finds it, and the search
  // stops there, so no other row loses one.
  auto it = std::find_if(_uiSoldierCreateData.begin(), _uiSoldierCreateData.end(),
                         [&](UIBarackCreateSoldier* e) { return e->TakeUnit(record.queueId); });
  std::erase_if(_soldierCreateData, [&](const Record& r) { return r.queueId == record.queueId; });
  if (it == _uiSoldierCreateData.end()) return;
  UIBarackCreateSoldier* entry = *it;
  // More units of the kind are waiting, so the row stays with one less; a row at 1 has just lost
  // its last unit and goes to the pool.
  if (entry->Index() > 1) {
    entry->DecreaseIndex();
    SetSoldierCreateTotalTime();
    return;
  }
  _uiSoldierCreateData.erase(it);
  entry->Reset();
  ReturnToPool(entry);
  SetSoldierCreateTotalTime();
}

void UIBarackCreatePanelController::OnSoldierCreateDoneWithGemHandler() {
  // With no rows left there is no training to end, so OnCreateSoldierEnd is not raised from here.
  if (!_uiSoldierCreateData.empty()) OnTrainingEndButtonClickHandler();
}

void UIBarackCreatePanelController::OnUpdateArmyCampCapacityHandler() { SetCapacity(); }

// For callers that want only the display refreshed and have no use for the sum.
void UIBarackCreatePanelController::SetSoldierCreateTotalTime() {
  int total = 0;
  SetSoldierCreateTotalTime(total);
}

void UIBarackCreatePanelController::SetSoldierCreateTotalTime(int& totalTime) {
  totalTime = 0;
  for (UIBarackCreateSoldier* entry : _uiSoldierCreateData) {
    // Only one unit of a row can be partly done; the others count with the full time. Three units
    // of 20 seconds with 5 left on the first give 5 + 2 * 20 = 45, and an untouched row gives 3 *
    // 20 = 60.
    const int defaultTime = entry->UIBarracksCreateSoldierData().defaultCreateTime;
    const int count = entry->Index();
    if (entry->SoldierCreateTime() == defaultTime)
      totalTime += count * entry->SoldierCreateTime();
    else
      totalTime += entry->SoldierCreateTime() + (count - 1) * defaultTime;
  }
  _totalTime = totalTime;
  if (totalCreateTimeParent) totalCreateTimeParent->SetActive(!_uiSoldierCreateData.empty() && totalTime != 0);
  if (totalCreateTimeText) totalCreateTimeText->text = QueueTimeText(totalTime);
  // The price is worked out again with each change of the total, so it falls as the timers run.
  if (trainingEndWithGemText)
    trainingEndWithGemText->text = "Finish now: " + std::to_string(Core::GemPriceForSeconds(totalTime)) + " gems";
  // Nothing left to finish: nothing to buy.
  if (_uiSoldierCreateData.empty()) ShowGemButton(false);
}

// Adds up the housing the queue will need: three units of 5 and one of 10 make 25.
int UIBarackCreatePanelController::GetTotalSoldierCapacity() const {
  int queued = 0;
  for (UIBarackCreateSoldier* entry : _uiSoldierCreateData)
    queued += entry->Index() * entry->UIBarracksCreateSoldierData().capacity;
  return queued;
}

// Unlike the army camp panel, this counts queued units as well as housed ones: 15 queued and 20
// housed of 50 read "35/50" and fill 0.7 of the bar.
void UIBarackCreatePanelController::SetCapacity() {
  const int queued = GetTotalSoldierCapacity();
  const int housed = _villageArmyCampProvider ? _villageArmyCampProvider->GetAllSoldierCapacity() : 0;
  const int total = _villageArmyCampProvider ? _villageArmyCampProvider->GetTotalCapacity() : 0;
  if (capacityText) capacityText->text = std::to_string(queued + housed) + "/" + std::to_string(total);
  if (fillImage)
    fillImage->setFillAmount(total > 0 ? static_cast<float>(queued + housed) / static_cast<float>(total) : 0.0f);
}

void UIBarackCreatePanelController::OnTrainingEndWithGemButtonClickHandler() {
  int totalTime = 0;
  // Adds up the time at the moment of the click, so the price charged fits the queue as it is now.
  SetSoldierCreateTotalTime(totalTime);
  // Nothing queued: nothing to pay for.
  if (_uiSoldierCreateData.empty()) return;
  const int price = Core::GemPriceForSeconds(totalTime);
  // Nothing is finished unless the gems were really spent. Without a gem provider the purchase
  // counts as refused and the message below is sent.
  if (_gemDataProvider && _gemDataProvider->TrySpendGem(price)) {
    if (_armyActionManager) _armyActionManager->OnSoldierCreateDoneWithGemButtonClick.Invoke();
    ShowGemButton(false);
    // The services took the queue as it stood; the rows go with it.
    TrainingEnd();
    return;
  }
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender("You have not enough gem");
}

void UIBarackCreatePanelController::OnTrainingEndButtonClickHandler() {
  // The rows go before the event is raised, so listeners such as UIArmyPopupManager react to a
  // panel that is already empty.
  TrainingEnd();
  ShowGemButton(false);
  if (_armyActionManager) _armyActionManager->OnCreateSoldierEnd.Invoke();
}

void UIBarackCreatePanelController::TrainingEnd() {
  for (UIBarackCreateSoldier* entry : _uiSoldierCreateData) {
    entry->Reset();
    ReturnToPool(entry);
  }
  // Cleared only after the loop, which still walks this list. Both lists go together so that the
  // totals below come out as 0.
  _uiSoldierCreateData.clear();
  _soldierCreateData.clear();
  SetSoldierCreateTotalTime();
  SetCapacity();
}

// The index is the count left in the row after the removal. At 0 the row leaves the list before
// the hub hears of it, so if a listener starts the next unit at once, its timer lands on the right
// front row.
void UIBarackCreatePanelController::OnSoldierRemoveHandler(const Record& data, int index) {
  if (index <= 0) {
    auto it = std::find_if(_uiSoldierCreateData.begin(), _uiSoldierCreateData.end(),
                           [&](UIBarackCreateSoldier* e) { return e->Index() <= 0; });
    if (it != _uiSoldierCreateData.end()) _uiSoldierCreateData.erase(it);
  }
  if (_armyActionManager) _armyActionManager->OnSoldierRemove.Invoke(data, index);
  // The record is found by its queue id, since several records can be of the same kind.
  std::erase_if(_soldierCreateData, [&](const Record& r) { return r.queueId == data.queueId; });
  SetSoldierCreateTotalTime();
  SetCapacity();
}

}  // namespace InGameUI
