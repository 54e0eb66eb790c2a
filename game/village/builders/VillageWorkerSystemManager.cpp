/*
 * Hands jobs to builders and takes them back. AssignHut makes a builder with its record; the
 * SendWorker calls meet in StartWorkerJob, and the Finish calls and a destroyed job building lead
 * to EndJob. They share hutWorkerList, whose isWorking flags decide who is free, and
 * OnChangeWorkerAmount is raised after the list or a flag has changed.
 */
#include "game/village/builders/VillageWorkerSystemManager.h"

#include <algorithm>

#include "engine/async/Routine.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/village/builders/WorkerController.h"
#include "game/village/builders/WorkerTemplate.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"

namespace InVillage {

VillageWorkerSystemManager::~VillageWorkerSystemManager() = default;

void VillageWorkerSystemManager::Construct(Global::Data::GameDataContainer* gameDataContainer) {
  _dynamicDataProvider = gameDataContainer ? gameDataContainer->userBuildingDynamicDataProvider : nullptr;
}

// Goes by the record's flag, so a builder resting at home between two bouts of the same job still
// counts as working.
int VillageWorkerSystemManager::WorkingWorkerAmount() const {
  return static_cast<int>(std::count_if(hutWorkerList.begin(), hutWorkerList.end(),
                                        [](const std::unique_ptr<HutWorkerData>& r) { return r->isWorking; }));
}

// Read from the saved map and not from hutWorkerList, so it can differ from the number of builders
// registered so far; 0 without a provider.
float VillageWorkerSystemManager::HutAmount() const {
  auto* provider = _dynamicDataProvider.get();
  return provider ? static_cast<float>(provider->BuildingMapData().GetHutCount()) : 0.0f;
}

bool VillageWorkerSystemManager::CanAvailableAWorker() const {
  return std::any_of(hutWorkerList.begin(), hutWorkerList.end(),
                     [](const std::unique_ptr<HutWorkerData>& r) { return !r->isWorking; });
}

void VillageWorkerSystemManager::AssignHut(Buildings::VillageBuilding* hut) {
  if (!hut) return;
  engine::GameObject* go = engine::Prefabs::Has(workerPrefab.name)
                               ? engine::Instantiate(workerPrefab.name, transform())
                               : engine::Instantiate(engine::PrefabBuilder(BuildWorker), transform());
  auto* worker = go ? go->GetComponent<WorkerController>() : nullptr;
  if (!worker) {
    engine::Debug::LogError("VillageWorkerSystemManager: the builder template has no WorkerController", this);
    if (go) engine::GameObject::Destroy(go);
    return;
  }
  auto record = std::make_unique<HutWorkerData>(hut, worker);
  // The worker keeps this raw pointer. The list holds unique_ptrs, so the record stays at its
  // address when the vector grows or another record is erased.
  worker->Initialize(record.get());
  record->hutDestroyedHandler = hut->onDestroyed().Add([this, hut] { OnHutDestroyed(hut); });
  hutWorkerList.push_back(std::move(record));
  OnChangeWorkerAmount();
}

void VillageWorkerSystemManager::SendWorkerForUpgrade(Buildings::BuildingSharedData* sharedData) {
  StartWorkerJob(sharedData);
}

void VillageWorkerSystemManager::SendWorkerForBuild(Buildings::BuildingSharedData* sharedData) {
  engine::Debug::LogWarning("1 SendWorkerForBuild");
  StartWorkerJob(sharedData);
}

void VillageWorkerSystemManager::SendWorkerForRemoveObstacle(Buildings::BuildingSharedData* sharedData) {
  StartWorkerJob(sharedData);
}

void VillageWorkerSystemManager::FinishWorkerJobForUpgrade(int uniqueId) { FinishWorkerFob(uniqueId); }

void VillageWorkerSystemManager::FinishWorkerJobForBuild(int uniqueId) { FinishWorkerFob(uniqueId); }

void VillageWorkerSystemManager::FinishWorkerJobForRemovingObstacle(int uniqueId) { FinishWorkerFob(uniqueId); }

void VillageWorkerSystemManager::StartWorkerJob(Buildings::BuildingSharedData* sharedData) {
  if (!sharedData) return;
  for (auto& record : hutWorkerList) {
    if (record->isWorking) continue;
    record->StartJob(sharedData);
    // Without a building there is nothing to watch, yet the record stays taken until a matching
    // finish call or the loss of its hut.
    if (auto* building = record->WorkingBuilding()) {
      HutWorkerData* raw = record.get();
      record->jobDestroyedHandler = building->onDestroyed().Add([this, raw] { OnJobBuildingDestroyed(raw); });
    }
    if (auto* worker = record->Worker()) worker->StartWork();
    OnChangeWorkerAmount();
    return;
  }
}

void VillageWorkerSystemManager::FinishWorkerFob(int uniqueId) {
  for (auto& record : hutWorkerList) {
    // A busy record whose building is gone reports -1, so it does not match the id of a real
    // building here.
    if (!record->isWorking || record->WorkingUniqueId() != uniqueId) continue;
    EndJob(*record);
    return;
  }
}

void VillageWorkerSystemManager::EndJob(HutWorkerData& record) {
  DropJobHandler(record);
  // The job is cleared before the builder is told. One that is resting at home ignores
  // TryMoveBackToHut, finds HasJob false when its rest is over, and stays in.
  record.FinishJob();
  if (auto* worker = record.Worker()) worker->TryMoveBackToHut();
  OnChangeWorkerAmount();
}

void VillageWorkerSystemManager::OnJobBuildingDestroyed(HutWorkerData* record) {
  auto it = std::find_if(hutWorkerList.begin(), hutWorkerList.end(),
                         [record](const std::unique_ptr<HutWorkerData>& r) { return r.get() == record; });
  // The pointer is looked up in the list before it is followed, so a record already erased with
  // its hut is ignored and not read.
  if (it == hutWorkerList.end() || !record->isWorking) return;
  EndJob(*record);
}

void VillageWorkerSystemManager::OnHutDestroyed(Buildings::VillageBuilding* hut) {
  auto it = std::find_if(hutWorkerList.begin(), hutWorkerList.end(),
                         [hut](const std::unique_ptr<HutWorkerData>& r) { return r->hut == hut; });
  if (it == hutWorkerList.end()) return;
  // The job handler captures the raw record pointer, so it goes before the record does.
  DropJobHandler(**it);
  if (auto* worker = (*it)->Worker()) {
    // The record goes now and the builder at the end of the frame: nothing of it may run in between.
    engine::StopAllRoutines(worker);
    // Makes the builder forget the record that is about to be erased, and hides its agent for the
    // rest of the frame.
    worker->Initialize(nullptr);
    engine::GameObject::Destroy(worker->gameObject());
  }
  hutWorkerList.erase(it);
  // Raised after the erase, so listeners that count builders no longer see this one.
  OnChangeWorkerAmount();
}

void VillageWorkerSystemManager::DropJobHandler(HutWorkerData& record) { record.jobDestroyedHandler.Reset(); }

void VillageWorkerSystemManager::OnDestroy() {
  // Both handlers capture this manager, and the buildings they listen to may outlive it.
  for (auto& record : hutWorkerList) {
    record->jobDestroyedHandler.Reset();
    record->hutDestroyedHandler.Reset();
  }
}

}  // namespace InVillage
