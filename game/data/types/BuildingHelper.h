// Kind names by number (what the saved map shows beside a building id), and
// what a kind's category and number say about it.
#pragma once

#include <string>

#include "game/common/BuildingCategory.h"

namespace Global::Data {
class BuildingTypeData;
}

namespace Global::Data::BuildingHelper {

// The categories with a level table: their buildings have levels to climb.
bool HasLevelTable(BuildingCategory category);

// The kinds whose level sets the village's storage room: the hall and the two
// storages (false for none).
bool HoldsStorageCapacity(const BuildingTypeData* type);

// The enumeration name of kind `type` in the category's kind enumeration
// (5, 0 -> "TownHall"; 0, 3 -> "GoldStorage"). Empty for Decoration and for
// numbers that are no category; a type the enumeration lacks gives its number.
std::string GetBuildingName(int category, int type);

}  // namespace Global::Data::BuildingHelper
