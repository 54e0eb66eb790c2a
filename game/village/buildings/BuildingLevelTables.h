// Where a building kind's common balance data of a level lives, by category:
// the kind's entry (first with that kind) of the resources, defence, trap or
// army table, its level table by position (level L at L - 1); the wall table
// by position; the town-hall table by its level field. Decoration,
// obstacles, onboarding and huts have no level table here.
#pragma once

#include "game/common/BuildingCategory.h"
#include "game/data/static/BuildingStaticData.h"

namespace InVillage::Buildings {

class BuildingLevelTables {
 public:
  enum class Result { Found, Missing, NoTable };

  // Found: `out` is the level's data. Missing: the kind or level is not in
  // its table. NoTable: the category has none (out is an empty record).
  static Result Find(const Global::Data::BuildingStaticData& tables, Global::Data::BuildingCategory category, int type,
                     int level, Global::Data::BuildingCommonContentStaticData& out);
  // The same, pointing at the row (null unless Found) instead of copying it.
  static Result Locate(const Global::Data::BuildingStaticData& tables, Global::Data::BuildingCategory category,
                       int type, int level, const Global::Data::BuildingCommonContentStaticData*& out);

  static const Global::Data::ResourcesData* Resources(const Global::Data::BuildingStaticData& tables, int type);
  static const Global::Data::DefenceBuildingData* Defence(const Global::Data::BuildingStaticData& tables, int type);
  static const Global::Data::TrapStaticData* Trap(const Global::Data::BuildingStaticData& tables, int type);
  static const Global::Data::ArmyStaticData* Army(const Global::Data::BuildingStaticData& tables, int type);
  // The hall row whose level field equals `level`.
  static const Global::Data::HallBuildingContentStaticData* Hall(const Global::Data::BuildingStaticData& tables,
                                                                 int level);
};

}  // namespace InVillage::Buildings
