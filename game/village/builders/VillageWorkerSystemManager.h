// The village's builders: one per builder hut. Construction, upgrades and
// obstacle removal each take the first free builder (in hut order) and give
// it back by the building's unique id; a job asked for while every builder is
// busy gets none and is not queued. A destroyed hut takes its builder with it,
// and a job whose building is destroyed frees its builder.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/Prefabs.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/builders/HutWorkerData.h"
#include "game/village/buildings/IVillageHutRegistry.h"

namespace Global::Data {
class BuildingDynamicDataProvider;
}
namespace InVillage::Buildings {
class BuildingSharedData;
}

namespace InVillage {

class VillageWorkerSystemManager : public engine::MonoBehaviour, public Buildings::IVillageHutRegistry {
 public:
  ~VillageWorkerSystemManager() override;

  void Construct(Global::Data::GameDataContainer* gameDataContainer);

  // Builders at work.
  int WorkingWorkerAmount() const;
  // The huts of the saved village map.
  float HutAmount() const;
  // One new builder, hidden beside the hut.
  void AssignHut(Buildings::VillageBuilding* hut) override;
  bool CanAvailableAWorker() const;

  void SendWorkerForUpgrade(Buildings::BuildingSharedData* sharedData);
  // Also when a running construction is loaded.
  void SendWorkerForBuild(Buildings::BuildingSharedData* sharedData);
  void SendWorkerForRemoveObstacle(Buildings::BuildingSharedData* sharedData);
  void FinishWorkerJobForUpgrade(int uniqueId);
  void FinishWorkerJobForBuild(int uniqueId);
  void FinishWorkerJobForRemovingObstacle(int uniqueId);

  const std::vector<std::unique_ptr<HutWorkerData>>& HutWorkerList() const { return hutWorkerList; }

  // A hut registered, a job started or ended, a hut or job building gone.
  engine::Event<> OnChangeWorkerAmount;

  // Authored: the builder template; the built-in one when no prefab has this name.
  engine::PrefabRef workerPrefab{"Village/Worker"};

 protected:
  void OnDestroy() override;

 private:
  void StartWorkerJob(Buildings::BuildingSharedData* sharedData);
  void FinishWorkerFob(int uniqueId);
  void EndJob(HutWorkerData& record);
  void OnHutDestroyed(Buildings::VillageBuilding* hut);
  void OnJobBuildingDestroyed(HutWorkerData* record);
  void DropJobHandler(HutWorkerData& record);

  std::vector<std::unique_ptr<HutWorkerData>> hutWorkerList;
  engine::WeakRef<Global::Data::BuildingDynamicDataProvider> _dynamicDataProvider;
};

}  // namespace InVillage
