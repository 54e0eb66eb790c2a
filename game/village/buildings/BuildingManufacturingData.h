// The link from a building's shared data to its collector part, and the
// first-tap allowance: IsCollected is set by the first tap after a load.
// The collector part fills `canCollectable` with its own test (at least a
// tenth of its capacity held); without it nothing is collectable.
#pragma once

#include <functional>

namespace InVillage::Buildings {

class VillageCollectorBase;

class BuildingManufacturingData {
 public:
  explicit BuildingManufacturingData(VillageCollectorBase* collector = nullptr) : Collector(collector) {}

  bool CanCollectable() const { return canCollectable && canCollectable(); }

  VillageCollectorBase* Collector = nullptr;
  bool IsCollected = false;
  std::function<bool()> canCollectable;
};

}  // namespace InVillage::Buildings
