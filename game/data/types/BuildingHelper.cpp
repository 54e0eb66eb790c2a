/*
 * Answers questions about a building kind from its category and kind number. Kind numbers restart
 * at 0 in each category, so a number means nothing until the category has selected the enumeration
 * to read it with. That is why these functions switch on or test the category first.
 */
#include "game/data/types/BuildingHelper.h"

#include "game/common/BuildingCategory.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingTypeData.h"

namespace Global::Data::BuildingHelper {

namespace {
template <class E>
std::string NameOf(int type) {
  return engine::EnumName(static_cast<E>(type));
}
}  // namespace

std::string GetBuildingName(int category, int type) {
  // The category arrives as a plain int, so the labels are cast to int and an unknown number falls
  // through to the empty name.
  switch (category) {
    case static_cast<int>(BuildingCategory::Resources):
      return NameOf<BuildingResources>(type);
    case static_cast<int>(BuildingCategory::Defence):
      return NameOf<BuildingDefence>(type);
    case static_cast<int>(BuildingCategory::Traps):
      return NameOf<BuildingTraps>(type);
    case static_cast<int>(BuildingCategory::Army):
      return NameOf<BuildingArmy>(type);
    case static_cast<int>(BuildingCategory::Wall):
      return NameOf<BuildingWall>(type);
    case static_cast<int>(BuildingCategory::Hall):
      return NameOf<BuildingHall>(type);
    case static_cast<int>(BuildingCategory::Obstacle):
      return NameOf<BuildingObstacle>(type);
    case static_cast<int>(BuildingCategory::Onboarding):
      return NameOf<BuildingOnboarding>(type);
    case static_cast<int>(BuildingCategory::Uniques):
      return NameOf<BuildingUnique>(type);
    default:
      return {};
  }
}

bool HasLevelTable(BuildingCategory category) {
  switch (category) {
    case BuildingCategory::Resources:
    case BuildingCategory::Defence:
    case BuildingCategory::Traps:
    case BuildingCategory::Army:
    case BuildingCategory::Wall:
    case BuildingCategory::Hall:
      return true;
    // Obstacle, Onboarding, Uniques and Decoration end here, as would a newly added category until
    // it is listed above.
    default:
      return false;
  }
}

bool HoldsStorageCapacity(const BuildingTypeData* type) {
  if (!type) return false;
  if (type->category == BuildingCategory::Hall) return true;
  // The category test must accompany the number: GoldStorage is 3 among Resources, but 3 among
  // Defence is Mortar.
  return type->category == BuildingCategory::Resources &&
         (type->type == static_cast<int>(BuildingResources::GoldStorage) ||
          type->type == static_cast<int>(BuildingResources::ElixirStorage));
}

}  // namespace Global::Data::BuildingHelper
