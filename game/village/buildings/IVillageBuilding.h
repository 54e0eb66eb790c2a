// A part of a village building: a component in the building's hierarchy
// that shares the building's BuildingSharedData and is driven through the
// building's three life steps (VillageBuilding calls them in hierarchy order).
#pragma once

#include "engine/core/Math.h"

namespace InVillage::Buildings {

class BuildingSharedData;

class IVillageBuilding {
 public:
  virtual ~IVillageBuilding() = default;

  virtual BuildingSharedData* SharedData() const = 0;
  virtual void SetSharedData(BuildingSharedData* value) = 0;
  // The building was just bought and is being placed.
  virtual void BuildInitialize(engine::Vector2Int midPoint) = 0;
  // The building was rebuilt from the saved village.
  virtual void LoadInitialize(engine::Vector2Int midPoint) = 0;
  // The placement of a newly bought building was confirmed.
  virtual void OnCompleteBuild() = 0;
};

}  // namespace InVillage::Buildings
