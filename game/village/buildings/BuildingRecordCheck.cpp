/*
 * Decides whether a building record fits the static data and the grid, and gathers the category,
 * type data and template on the way. Check goes from the id to the type data, template, footprint,
 * levels and dates, since later steps use what earlier ones resolved. The first failure fills the
 * problem text and returns, so a refused verdict may be only partly filled.
 */
#include "game/village/buildings/BuildingRecordCheck.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/village/buildings/BuildingLevelTables.h"
#include "game/village/buildings/InVillageBuildingPrefabData.h"
#include "game/village/map/GameGrid.h"

namespace InVillage::Buildings {

using namespace Global::Data;

namespace {
// Build and collect times count whole seconds in an int: a date further
// from now than that cannot be counted from.
std::string DateProblem(const std::string& date) {
  // An empty date passes; for the upgrade date it means that no upgrade is running.
  if (date.empty()) return {};
  const auto parsed = engine::DateTime::TryParseInvariant(date);
  if (!parsed) return "date '" + date + "' does not parse";
  const double seconds = (engine::DateTime::Now() - *parsed).TotalSeconds();
  // The limit is 2147483647 seconds, about 68 years, before or after now. The negated form would
  // refuse a NaN too.
  if (!(std::abs(seconds) <= std::numeric_limits<int32_t>::max())) return "date '" + date + "' is too far from now";
  return {};
}
}  // namespace

BuildingRecordCheck::Verdict BuildingRecordCheck::Check(const BuildingContentDynamicData& record,
                                                        const InVillageBuildingPrefabData& prefabData,
                                                        const BuildingTypeDataProvider& typeDataProvider,
                                                        const BuildingStaticData& staticData,
                                                        const Map::GameGrid& grid) {
  Verdict v;
  const auto& common = record.commonContent;
  // Only a refusal spells the id out.
  const auto id = [&] { return std::to_string(common.buildingId); };
  int category = 0;
  try {
    Core::BuildingIdGenerator::GetBuildingType(common.buildingId, category, v.type);
  } catch (const engine::EngineError&) {
    v.problem = "building id " + id() + " names no kind";
    return v;
  }
  // Tested before the cast, so a number outside the range never becomes a category.
  if (category < 0 || category > static_cast<int>(BuildingCategory::Uniques)) {
    v.problem = "building id " + id() + " names no category";
    return v;
  }
  v.category = static_cast<BuildingCategory>(category);
  // A trap is accepted on its id alone: its type data and template stay unset, and its position,
  // level and dates are not examined.
  if (v.category == BuildingCategory::Traps) return v;

  try {
    v.typeData = &typeDataProvider.GetTypeData(common.buildingId);
  } catch (const engine::LookupError&) {
    v.problem = "building id " + id() + " has no type data";
    return v;
  }
  // An obstacle's template is picked by scale, so the type data must be resolved first.
  v.prefab = v.category == BuildingCategory::Obstacle ? prefabData.GetObstacleByScale(v.typeData->scale)
                                                      : prefabData.GetBuildingByID(common.buildingId);
  if (!v.prefab) {
    v.problem = "building id " + id() + " has no template";
    return v;
  }
  if (!grid.IsFootprintInside(common.GetMidPoint(), v.typeData->scale)) {
    v.problem =
        "position (" + std::to_string(common.positionX) + ", " + std::to_string(common.positionZ) + ") is off the grid";
    return v;
  }
  const BuildingCommonContentStaticData* row = nullptr;
  // NoTable does not count as missing, so a decoration passes with any level from 1 up. The row
  // itself is not used.
  auto missing = [&](int level) {
    return BuildingLevelTables::Locate(staticData, v.category, v.type, level, row) ==
           BuildingLevelTables::Result::Missing;
  };
  if (common.level < 1 || missing(common.level)) {
    v.problem = "level " + std::to_string(common.level) + " is not in the tables";
    return v;
  }
  // An upgrade ends one level higher, so that row must exist: in a table of five levels, a running
  // upgrade passes at level 4 and is refused at level 5.
  if (!common.upgradeDate.empty() && missing(common.level + 1)) {
    v.problem = "level " + std::to_string(common.level) + " has no next level to upgrade to";
    return v;
  }
  for (const std::string* date : {&common.buildDate, &common.upgradeDate}) {
    v.problem = DateProblem(*date);
    if (!v.problem.empty()) return v;
  }
  // Only some records carry resources content. As the last test, its result, empty or not, stands
  // as the verdict's problem.
  if (record.resourcesContent) v.problem = DateProblem(record.resourcesContent->lastCollectDate);
  return v;
}

}  // namespace InVillage::Buildings
