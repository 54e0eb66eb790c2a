/*
 * Holds which building a hut's builder is working on. StartJob and FinishJob set and clear the job
 * fields together, and the queries test them before use.
 */
#include "game/village/builders/HutWorkerData.h"

#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/village/builders/WorkerController.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"

namespace InVillage {

// The raw pointers stay beside the weak ones because the manager finds a destroyed hut's record by
// comparing addresses.
HutWorkerData::HutWorkerData(Buildings::VillageBuilding* hutBuilding, WorkerController* hutWorker)
    : hut(hutBuilding), worker(hutWorker), _hut(hutBuilding), _worker(hutWorker) {}

void HutWorkerData::StartJob(Buildings::BuildingSharedData* sharedData) {
  isWorking = true;
  workingBuildingSharedData = sharedData;
  _workingBuilding = sharedData ? sharedData->VillageBuilding : nullptr;
}

void HutWorkerData::FinishJob() {
  isWorking = false;
  workingBuildingSharedData = nullptr;
  _workingBuilding.reset();
}

Buildings::VillageBuilding* HutWorkerData::WorkingBuilding() const { return _workingBuilding.get(); }

int HutWorkerData::WorkingUniqueId() const {
  // The building is tested before the shared data, so that raw pointer is not followed once the
  // building is gone.
  if (!isWorking || !WorkingBuilding() || !workingBuildingSharedData || !workingBuildingSharedData->DynamicData)
    return -1;
  return workingBuildingSharedData->DynamicData->commonContent.uniqueId;
}

}  // namespace InVillage
