/*
 * Searches the saved village map for a building kind and turns the record's X and Z into the two
 * parts of a cell.
 */
#include "game/onboarding/pointer/BuildingSelector.h"

#include "engine/core/Console.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/types/BuildingTypeData.h"

namespace DynamicVisualEventSystem {

engine::Vector2Int BuildingSelector::FindBuildingCell(const Global::Data::BuildingDynamicDataProvider* provider,
                                                      const Global::Data::BuildingTypeData* typeData) {
  if (provider && typeData) {
    if (const auto& list = provider->BuildingMapData().content)
      for (const auto& record : *list)
        if (record && record->commonContent.buildingId == typeData->ID())
          return {record->commonContent.positionX, record->commonContent.positionZ};
  }
  // Every failure ends here. The result carries no mark of it: a caller cannot tell this (0, 0)
  // from a record that stands at that cell.
  engine::Debug::LogError("bina bulamadik");
  return {0, 0};
}

}  // namespace DynamicVisualEventSystem
