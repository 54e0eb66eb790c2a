// A convenient base for building parts: a component that keeps the shared
// data it is handed, with life steps that do nothing until overridden.
#pragma once

#include "engine/core/Component.h"
#include "game/village/buildings/IVillageBuilding.h"

namespace InVillage::Buildings {

class VillageBuildingPart : public engine::MonoBehaviour, public IVillageBuilding {
 public:
  BuildingSharedData* SharedData() const override { return sharedData_; }
  void SetSharedData(BuildingSharedData* value) override { sharedData_ = value; }
  void BuildInitialize(engine::Vector2Int /*midPoint*/) override {}
  void LoadInitialize(engine::Vector2Int /*midPoint*/) override {}
  void OnCompleteBuild() override {}

 private:
  BuildingSharedData* sharedData_ = nullptr;
};

}  // namespace InVillage::Buildings
