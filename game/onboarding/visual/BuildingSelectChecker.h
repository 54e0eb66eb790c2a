// Writes into its flag, at every selection of a village building, whether the
// selected building is of its kind; it listens for its whole life.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Global::Data {
class BuildingTypeData;
}
namespace InVillage {
class VillageBuildingsInputFilter;
namespace Buildings {
class BuildingSharedData;
}
}  // namespace InVillage

namespace DynamicVisualEventSystem {

class StatePassChecker;

class BuildingSelectChecker : public engine::MonoBehaviour {
 public:
  const Global::Data::BuildingTypeData* buildingTypeData = nullptr;
  StatePassChecker* statePassCheckerWrite = nullptr;

  void Construct(InVillage::VillageBuildingsInputFilter* inputFilter);
  void OnOnSelectBuilding(InVillage::Buildings::BuildingSharedData* data);

 private:
  engine::Subscription selectSubscription_;
};

}  // namespace DynamicVisualEventSystem
