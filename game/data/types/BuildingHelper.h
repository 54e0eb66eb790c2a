// Kind names by number: what the saved map shows beside a building id.
#pragma once

#include <string>

namespace Global::Data::BuildingHelper {

// The enumeration name of kind `type` in the category's kind enumeration
// (5, 0 -> "TownHall"; 0, 3 -> "GoldStorage"). Empty for Decoration and for
// numbers that are no category; a type the enumeration lacks gives its number.
std::string GetBuildingName(int category, int type);

}  // namespace Global::Data::BuildingHelper
