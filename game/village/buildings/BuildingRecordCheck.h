// Whether a saved building record lies inside the model before it is
// built: a building id that splits into a kind with type data and a
// template, a footprint on the grid, a level (and, while upgrading, a next
// level) that the tables hold, and dates that parse and lie within int
// seconds of now. Records that fail are
// reported and left unbuilt, but stay in the map and in every save.
#pragma once

#include <string>

#include "game/common/BuildingCategory.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/data/static/BuildingStaticData.h"

namespace engine {
struct PrefabRef;
}

namespace Global::Data {
class BuildingTypeData;
class BuildingTypeDataProvider;
}  // namespace Global::Data

namespace InVillage::Map {
class GameGrid;
}

namespace InVillage::Buildings {

class InVillageBuildingPrefabData;

class BuildingRecordCheck {
 public:
  struct Verdict {
    // Empty when the record can be built.
    std::string problem;
    Global::Data::BuildingCategory category = Global::Data::BuildingCategory::Resources;
    int type = 0;
    const Global::Data::BuildingTypeData* typeData = nullptr;
    const engine::PrefabRef* prefab = nullptr;
  };

  // Trap records are split only (the rebuild skips them).
  static Verdict Check(const Global::Data::BuildingContentDynamicData& record,
                       const InVillageBuildingPrefabData& prefabData,
                       const Global::Data::BuildingTypeDataProvider& typeDataProvider,
                       const Global::Data::BuildingStaticData& staticData, const Map::GameGrid& grid);
};

}  // namespace InVillage::Buildings
