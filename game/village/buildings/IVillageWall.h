// The wall binder's entry point: it gets its building's shared data once the
// wall's initialisation is done.
#pragma once

namespace InVillage::Buildings {

class BuildingSharedData;

class IVillageWall {
 public:
  virtual ~IVillageWall() = default;
  virtual void OnInitializeWall(BuildingSharedData* sharedData) = 0;
};

}  // namespace InVillage::Buildings
