// The shared ground of the village upgrade conditions: the village map and the
// balance tables they read, finding the building of a request, and the level
// tables by position (level L at entry L - 1, kind k at entry k; the wall and
// the town hall have one table each).
#pragma once

#include <string>

#include "game/common/BuildingCategory.h"
#include "game/core/conditions/ConditionBase.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/data/static/BuildingStaticData.h"

namespace Global::Data {
class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;
}  // namespace Global::Data

namespace InVillage::Buildings {

class VillageBuildingConditionBase : public Core::ConditionBase {
 public:
  // "buildingDynamicDataProvider", "buildingStaticDataWriter": asset references.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  Global::Data::BuildingDynamicDataProvider* buildingDynamicDataProvider = nullptr;  // authored
  Global::Data::BuildingStaticDataWriter* buildingStaticDataWriter = nullptr;        // authored

 protected:
  struct Building {
    Global::Data::BuildingContentPtr record;
    Global::Data::BuildingCategory category = Global::Data::BuildingCategory::Resources;
    int type = 0;
    int level = 0;
  };

  // The first parameter as the building's unique id; false when it is absent
  // or not an int.
  static bool UniqueIdOf(const Core::ConditionParameters& parameters, int& uniqueId);
  // The first map record with that unique id; false when there is none.
  bool FindBuilding(int uniqueId, Building& out) const;
  // nullptr without authored tables.
  const Global::Data::BuildingStaticData* Tables() const;

  // Resources, defences, traps, army buildings, the wall and the hall.
  static bool HasLevelTable(Global::Data::BuildingCategory category);
  // The common data at `index` of the kind's level table; nullptr for a
  // category without a table, or past the table's end.
  const Global::Data::BuildingCommonContentStaticData* CommonContentAt(Global::Data::BuildingCategory category,
                                                                       int type, int index) const;
  // The number of entries of the kind's level table; 0 without one.
  int LevelCount(Global::Data::BuildingCategory category, int type) const;

  static void Notify(const std::string& message);
};

}  // namespace InVillage::Buildings
