// Finds where a saved building of a kind stands: the first record of the
// village map, in stored order, with the kind's building id.
#pragma once

#include "engine/core/Math.h"

namespace Global::Data {
class BuildingDynamicDataProvider;
class BuildingTypeData;
}  // namespace Global::Data

namespace DynamicVisualEventSystem {

class BuildingSelector {
 public:
  // The record's cell (positionX, positionZ); without one (or without a
  // provider or kind) the console error "bina bulamadik" and the cell (0, 0).
  static engine::Vector2Int FindBuildingCell(const Global::Data::BuildingDynamicDataProvider* provider,
                                             const Global::Data::BuildingTypeData* typeData);
};

}  // namespace DynamicVisualEventSystem
