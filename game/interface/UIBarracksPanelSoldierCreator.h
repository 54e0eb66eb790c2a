// The barracks training queue of the village, one for however many barracks:
// the owner of the queue, its saved mirror and four services. Units train
// one at a time in the order they were chosen; a finished unit books its
// housing in the first camp with room and walks there. The queue and the
// date of the last step are written to the village file at every change and
// rebuilt when the village starts (the head at its full time). Gems finish
// the whole queue once: it is taken as it stands, emptied and written, and
// its units are handed over one per frame, while nothing else changes it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/rx/Disposable.h"
#include "game/common/BarracksSoldier.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingArmyDynamicData.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBarracksSoldierCreateData.h"

namespace Core {
class TimerCounter;
}

namespace InGameUI {

class UIBarracksPanelSoldierCreator;
using TrainingRecord = InVillage::UIBarracksSoldierCreateData;

// "mm:ss", and "hh:mm:ss" from an hour on (negative counts as 0).
std::string QueueTimeText(int totalSeconds);

// Hands a finished unit to the first camp with room, and starts its walk.
class ArmyCampSoldierSpawnService {
 public:
  // Where a booked unit walks: the barracks, its camp.
  using Walk = std::function<void(Global::Data::BarracksSoldier, engine::Vector3, engine::Vector3)>;

  ArmyCampSoldierSpawnService(UIBarracksPanelManager* barracksPanelManager,
                              InVillage::VillageArmyCampProvider* villageArmyCampProvider,
                              InVillage::UIArmyActionManager* armyActionManager);
  // Nothing is booked (and nobody walks) when no single camp has room.
  void BarracksSoldierCreateDoneArmyCampSoldierCreate(const TrainingRecord& data);
  void ArmyCampSoldierCreate() {}

  Walk walk;

 private:
  UIBarracksPanelManager* _barracksPanelManager;
  InVillage::VillageArmyCampProvider* _villageArmyCampProvider;
  InVillage::UIArmyActionManager* _armyActionManager;
};

class BarracksSoldierCreate {
 public:
  BarracksSoldierCreate(UIBarracksPanelSoldierCreator* panelSoldierCreator,
                        UIBarracksPanelManager* barracksPanelManager, InVillage::UIArmyActionManager* armyActionManager,
                        ArmyCampSoldierSpawnService* soldierCampSoldierSpawnerService);
  ~BarracksSoldierCreate();
  void Release();

  void OnClickBarackSoldierButton(const TrainingRecord& soldierCreateData);
  // Queues a copy of the record with an id of its own; stores the mirror.
  void AddSoldierCreateData(const TrainingRecord& soldierCreateData);
  void CreateBarackSoldier();
  void OnTimerChange(int day, int hour, int minute, int second);
  void OnTimerFinish();
  void SetTime();
  void DisposeTimer();
  const Core::TimerCounter* Timer() const { return _barracksSoldierCreateTimeCounter.get(); }

 private:
  UIBarracksPanelSoldierCreator* _panelSoldierCreator;
  UIBarracksPanelManager* _barracksPanelManager;
  InVillage::UIArmyActionManager* _armyActionManager;
  ArmyCampSoldierSpawnService* _soldierCampSoldierSpawnerService;
  std::unique_ptr<Core::TimerCounter> _barracksSoldierCreateTimeCounter;
  int _createTime = 0;
  engine::Subscription _clickHandler;
};

class BarracksProductionEndService {
 public:
  BarracksProductionEndService(UIBarracksPanelSoldierCreator* panelSoldierCreator,
                               UIBarracksPanelManager* barracksPanelManager,
                               InVillage::UIArmyActionManager* armyActionManager,
                               ArmyCampSoldierSpawnService* soldierCampSoldierSpawnerService,
                               BarracksSoldierCreate* barracksSoldierCreate);
  void Release();

  // Takes off the unit with the record's id (the last of its row).
  void OnRemoveSoldierHandler(const TrainingRecord& data, int index);
  void OnCreateSoldierEndHandler();
  void OnSoldierCreateDoneWithGemButtonClickHandler();
  void UpdateCreateSoldiers();
  bool IsHandingOver() const { return _handOverFrames || !_handOver.empty(); }
  int HandOverCapacity() const;

 private:
  void HandOverNext();

  UIBarracksPanelSoldierCreator* _panelSoldierCreator;
  UIBarracksPanelManager* _barracksPanelManager;
  InVillage::UIArmyActionManager* _armyActionManager;
  ArmyCampSoldierSpawnService* _soldierCampSoldierSpawnerService;
  BarracksSoldierCreate* _barracksSoldierCreate;
  std::deque<TrainingRecord> _handOver;
  engine::rx::Disposable _handOverFrames;
  engine::Subscription _removeHandler;
  engine::Subscription _gemHandler;
  engine::Subscription _endHandler;
};

class BarracksProductionStateRestorer {
 public:
  BarracksProductionStateRestorer(UIBarracksPanelSoldierCreator* panelSoldierCreator,
                                  UIBarracksPanelManager* barracksPanelManager,
                                  InVillage::UIArmyActionManager* armyActionManager,
                                  BarracksSoldierCreate* barracksSoldierCreate);
  // Rebuilds the saved queue; a kind outside the seven is dropped and reported.
  void StartCreateArmy();
  void ProcessCreateData(int /*totalSeconds*/) {}

 private:
  UIBarracksPanelSoldierCreator* _panelSoldierCreator;
  UIBarracksPanelManager* _barracksPanelManager;
  InVillage::UIArmyActionManager* _armyActionManager;
  BarracksSoldierCreate* _barracksSoldierCreate;
};

class UIBarracksPanelSoldierCreator : public engine::MonoBehaviour {
 public:
  void Construct(UIBarracksPanelManager* barracksPanelManager,
                 InVillage::VillageArmyCampProvider* villageArmyCampProvider,
                 InVillage::UIArmyActionManager* armyActionManager, Global::Data::GameDataContainer* gameDataContainer);

  // The queue; entry 0 trains.
  const std::vector<TrainingRecord>& CreateData() const { return _createData; }
  std::vector<TrainingRecord>& CreateData() { return _createData; }
  // One entry per queued unit, its kind, in queue order.
  const std::vector<Global::Data::BuildingBarracksContentDynamicData>& CreateSoldiers() const {
    return _createSoldiers;
  }
  std::vector<Global::Data::BuildingBarracksContentDynamicData>& CreateSoldiers() { return _createSoldiers; }

  bool CanCreateSoldier(int soldierCapacity) const;
  // The housing of every queued unit is at least the free room of all camps
  // (true without a camp).
  bool CapacityIsFull() const;
  // Something is queued.
  bool IsTrainingSoldier() const;
  // Gems finished the queue and its units are still being handed over.
  bool IsHandingOver() const;

  // Replaces the saved queue by the mirror and writes the file.
  void StoreMirror();
  // The date of the last step, now.
  void WriteDate();
  int NextQueueId() { return ++_lastQueueId; }

  BarracksSoldierCreate* SoldierCreate() const { return _barracksSoldierCreate.get(); }
  ArmyCampSoldierSpawnService* SpawnService() const { return _armyCampSoldierSpawnService.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int QueuedCapacity() const;
  void SpawnWalker(Global::Data::BarracksSoldier kind, engine::Vector3 from, engine::Vector3 to);

  std::vector<TrainingRecord> _createData;
  std::vector<Global::Data::BuildingBarracksContentDynamicData> _createSoldiers;
  UIBarracksPanelManager* _barracksPanelManager = nullptr;
  InVillage::VillageArmyCampProvider* _villageArmyCampProvider = nullptr;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  std::unique_ptr<ArmyCampSoldierSpawnService> _armyCampSoldierSpawnService;
  std::unique_ptr<BarracksSoldierCreate> _barracksSoldierCreate;
  std::unique_ptr<BarracksProductionStateRestorer> _barracksProductionStateRestorer;
  std::unique_ptr<BarracksProductionEndService> _barracksProductionEndService;
  int _lastQueueId = 0;
};

}  // namespace InGameUI
