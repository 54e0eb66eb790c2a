/*
 * Turns each building selection into a pass flag: Construct subscribes to the input filter, and
 * the handler overwrites the flag with the result of the comparison. Construct needs a non-null
 * filter.
 */
#include "game/onboarding/visual/BuildingSelectChecker.h"

#include "engine/core/Errors.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/onboarding/visual/BaseVisualEvent.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/input/VillageBuildingsInputFilter.h"

namespace DynamicVisualEventSystem {

void BuildingSelectChecker::Construct(InVillage::VillageBuildingsInputFilter* inputFilter) {
  selectSubscription_ = inputFilter->OnSelectBuilding.Add(
      [this](InVillage::Buildings::BuildingSharedData* data) { OnOnSelectBuilding(data); });
}

void BuildingSelectChecker::OnOnSelectBuilding(InVillage::Buildings::BuildingSharedData* data) {
  if (!statePassCheckerWrite) throw engine::InvalidOperationError("The selection checker has no flag to write");
  // Kinds are compared by ID, not by address. A null selection or an unset type gives false, so an
  // earlier true never lingers.
  const bool ofKind = data && data->TypeData && buildingTypeData && data->TypeData->ID() == buildingTypeData->ID();
  statePassCheckerWrite->PassState = ofKind;
}

}  // namespace DynamicVisualEventSystem
