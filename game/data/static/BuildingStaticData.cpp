/*
 * Finds the price and build time of a new building and loads the tables they come from.
 * GetCostData and GetBuildTime first ask HasLevelTable and answer with a zero default for
 * categories without a table. For the others, FirstLevelOf picks the table by category and returns
 * a reference to the common content of its first row. Gaps in the data surface as
 * engine::LookupError. TestMode edits the loaded tables in place, so later lookups see its prices.
 */
#include "game/data/static/BuildingStaticData.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/data/types/BuildingHelper.h"
#include "game/data/types/BuildingTypeData.h"

namespace Global::Data {

namespace {
using BuildingHelper::HasLevelTable;

// Gives each LookupError in these lookups the same description of the kind that was asked for.
std::string KindText(const BuildingTypeData& typeData) {
  return engine::EnumName(typeData.category) + " kind " + std::to_string(typeData.type);
}

// Level 1 of a kind's table, by the kind field of its entry.
template <class Entry, class Kind, class Row>
const Row& FirstRowOfKind(const std::vector<Entry>& entries, Kind Entry::*kindField, std::vector<Row> Entry::*rowsField,
                          const BuildingTypeData& typeData) {
  for (const Entry& entry : entries) {
    // The entry holds its category's own enum while typeData holds a kind for any category, so
    // both are compared as int. This is only meaningful because FirstLevelOf has already chosen
    // the table by category.
    if (static_cast<int>(entry.*kindField) != static_cast<int>(typeData.type)) continue;
    const std::vector<Row>& rows = entry.*rowsField;
    // The first entry of the kind decides: if its table is empty the search stops with an error,
    // even if a later entry has the same kind.
    if (rows.empty()) throw engine::LookupError("No level 1 in the table of " + KindText(typeData));
    // Level 1 is taken by position; the row's own level field is not checked, so the tables must
    // start with level 1.
    return rows.front();
  }
  throw engine::LookupError("No level table for " + KindText(typeData));
}

// For tables that are a plain list of levels without kind entries. typeData serves only the error
// text here, so its type does not affect which row is returned.
template <class Row>
const Row& FirstRow(const std::vector<Row>& rows, const BuildingTypeData& typeData) {
  if (rows.empty()) throw engine::LookupError("No level 1 in the table of " + KindText(typeData));
  return rows.front();
}

// Changes only the first cost, the one GetCostData reads; its currency and any further costs stay.
// A row without costs is left empty, so GetCostData still throws for it.
void PriceOne(BuildingCommonContentStaticData& content) {
  if (!content.costStaticData.empty()) content.costStaticData.front().cost = 1;
}
}  // namespace

// The reference points into the tables and lasts only until they are loaded again. Each case names
// its own member because the tables call their common content by different names.
const BuildingCommonContentStaticData& BuildingStaticData::FirstLevelOf(const BuildingTypeData& typeData) const {
  switch (typeData.category) {
    case BuildingCategory::Resources:
      return FirstRowOfKind(resourcesBuildingStaticData.resourcesData, &ResourcesData::buildingResourcesType,
                            &ResourcesData::resourcesLevelData, typeData)
          .buildingCommonContentStaticData;
    case BuildingCategory::Defence:
      return FirstRowOfKind(defenceBuildingStaticData.defenceBuildingData, &DefenceBuildingData::defenceBuildingType,
                            &DefenceBuildingData::defenceBuildingLevelData, typeData)
          .buildingData;
    case BuildingCategory::Traps:
      return FirstRowOfKind(trapBuildingStaticData.trapStaticData, &TrapStaticData::trapType,
                            &TrapStaticData::trapLevelData, typeData)
          .buildingData;
    case BuildingCategory::Army:
      return FirstRowOfKind(armyBuildingStaticData.armyStaticData, &ArmyStaticData::buildingArmyType,
                            &ArmyStaticData::armyBuildingLevelData, typeData)
          .commonContent;
    case BuildingCategory::Wall:
      return FirstRow(wallBuildingStaticData.wallBuildingLevelContent, typeData).commonContent;
    case BuildingCategory::Hall:
      return FirstRow(hallBuildingStaticData.hallBuildingLevelContent, typeData).commonContent;
    // Reached when HasLevelTable accepts a category that has no case here, so the two must be
    // extended together.
    default:
      throw engine::LookupError("No level table for " + KindText(typeData));
  }
}

BuildingCommonCostStaticData BuildingStaticData::GetCostData(const BuildingTypeData& typeData) const {
  // This has to come before FirstLevelOf, which throws for a category without a table instead of
  // treating it as free.
  if (!HasLevelTable(typeData.category)) return {CurrencyType::Gold, 0};
  const BuildingCommonContentStaticData& level1 = FirstLevelOf(typeData);
  // Only the price needs this check: a level 1 row without costs still has a usable build time.
  if (level1.costStaticData.empty()) throw engine::LookupError("No price for level 1 of " + KindText(typeData));
  return level1.costStaticData.front();
}

BuildTime BuildingStaticData::GetBuildTime(const BuildingTypeData& typeData) const {
  if (!HasLevelTable(typeData.category)) return {};
  return FirstLevelOf(typeData).buildTime;
}

// Covers the same six categories as FirstLevelOf, but every level rather than just the first. The
// old prices are not kept, so only loading the tables again brings them back.
void BuildingStaticData::TestMode() {
  for (auto& army : armyBuildingStaticData.armyStaticData)
    for (auto& row : army.armyBuildingLevelData) PriceOne(row.commonContent);
  for (auto& defence : defenceBuildingStaticData.defenceBuildingData)
    for (auto& row : defence.defenceBuildingLevelData) PriceOne(row.buildingData);
  for (auto& row : hallBuildingStaticData.hallBuildingLevelContent) PriceOne(row.commonContent);
  for (auto& resources : resourcesBuildingStaticData.resourcesData)
    for (auto& row : resources.resourcesLevelData) PriceOne(row.buildingCommonContentStaticData);
  for (auto& trap : trapBuildingStaticData.trapStaticData)
    for (auto& row : trap.trapLevelData) PriceOne(row.buildingData);
  for (auto& row : wallBuildingStaticData.wallBuildingLevelContent) PriceOne(row.commonContent);
}

void BuildingStaticData::OnValidate() {
  for (ObstacleStaticData& row : obstacleBuildingStaticData.obstacleStaticData) row.OnValidate();
}

void BuildingStaticData::FromJson(const engine::Json& json) {
  using engine::json::Read;
  Read(json, "armyBuildingStaticData", armyBuildingStaticData);
  Read(json, "defenceBuildingStaticData", defenceBuildingStaticData);
  Read(json, "hallBuildingStaticData", hallBuildingStaticData);
  Read(json, "resourcesBuildingStaticData", resourcesBuildingStaticData);
  Read(json, "trapBuildingStaticData", trapBuildingStaticData);
  Read(json, "wallBuildingStaticData", wallBuildingStaticData);
  Read(json, "obstacleBuildingStaticData", obstacleBuildingStaticData);
  Read(json, "onboardBuildingStaticData", onboardBuildingStaticData);
  // The creation conditions come from the same record as the level tables, so one load replaces
  // limits and prices together.
  Read(json, "buildingCreationConditions", buildingCreationConditions);
  Read(json, "uniquesBuildingStaticData", uniquesBuildingStaticData);
}

}  // namespace Global::Data
