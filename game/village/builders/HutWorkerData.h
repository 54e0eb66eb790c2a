// One builder hut's record in the builder manager: the hut, its builder and
// the job it holds (the building it works on), if any. `isWorking` and the
// job decide who is free; the builder's own flag only says it is out.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace InVillage::Buildings {
class BuildingSharedData;
class VillageBuilding;
}  // namespace InVillage::Buildings

namespace InVillage {

class WorkerController;

class HutWorkerData {
 public:
  HutWorkerData(Buildings::VillageBuilding* hutBuilding, WorkerController* hutWorker);

  void StartJob(Buildings::BuildingSharedData* sharedData);
  void FinishJob();

  // nullptr once the object is gone.
  Buildings::VillageBuilding* Hut() const { return _hut.get(); }
  WorkerController* Worker() const { return _worker.get(); }
  // The building of the job while it lives; nullptr without a job or once it is gone.
  Buildings::VillageBuilding* WorkingBuilding() const;
  // The job building's saved unique id; -1 without a live job.
  int WorkingUniqueId() const;
  bool HasJob() const { return isWorking && WorkingBuilding() != nullptr; }

  Buildings::VillageBuilding* hut = nullptr;
  WorkerController* worker = nullptr;
  Buildings::BuildingSharedData* workingBuildingSharedData = nullptr;
  bool isWorking = false;
  // The manager's handler on the job building's destruction.
  engine::Subscription jobDestroyedHandler;
  engine::Subscription hutDestroyedHandler;

 private:
  engine::WeakRef<Buildings::VillageBuilding> _hut;
  engine::WeakRef<WorkerController> _worker;
  engine::WeakRef<Buildings::VillageBuilding> _workingBuilding;
};

}  // namespace InVillage
