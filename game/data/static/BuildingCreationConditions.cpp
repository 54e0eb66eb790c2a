/*
 * Answers how many buildings of a kind a town-hall level allows, and which row allows more. The
 * public lookups take a category and a plain number; ConditionsOf turns these into a typed
 * GetConditions call, which searches the one record list of that category. The rows found are then
 * searched by town-hall level or by count. GetConditions hands out pointers into the lists, so
 * they must not be kept once the lists are loaded again or changed.
 */
#include "game/data/static/BuildingCreationConditions.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/platform/Json.h"

namespace Global::Data {

namespace {
// The member pointer lets one linear search serve five record types whose kind fields have
// different names. The first match wins, so a second record of the same kind is never reached. A
// record with an empty list still gives a non-null pointer, which keeps "no rows" apart from "no
// record".
template <class Record, class Kind>
const std::vector<Conditions>* FirstOfKind(const std::vector<Record>& records, Kind Record::*kindField, Kind kind) {
  for (const Record& record : records)
    if (record.*kindField == kind) return &record.conditions;
  return nullptr;
}

// Matches the level exactly and does not fall back to a lower one: with rows for levels 1 and 3,
// level 2 gives nullptr. The rows need no particular order.
const Conditions* RowAt(const std::vector<Conditions>& rows, int townHallLevel) {
  for (const Conditions& row : rows)
    if (row.townHallLevel == townHallLevel) return &row;
  return nullptr;
}
}  // namespace

void Conditions::FromJson(const engine::Json& json) {
  engine::json::Read(json, "townHallLevel", townHallLevel);
  engine::json::Read(json, "howManyCanCreate", howManyCanCreate);
}

void ArmyBuildingConditions::FromJson(const engine::Json& json) {
  engine::json::Read(json, "buildingsArmyType", buildingsArmyType);
  engine::json::Read(json, "conditions", conditions);
}

void DefenceBuildingConditions::FromJson(const engine::Json& json) {
  engine::json::Read(json, "buildingsDefenceType", buildingsDefenceType);
  engine::json::Read(json, "conditions", conditions);
}

void ResourcesBuildingConditions::FromJson(const engine::Json& json) {
  engine::json::Read(json, "buildingsResourcesType", buildingsResourcesType);
  engine::json::Read(json, "conditions", conditions);
}

// The key has to match the data letter for letter: it is buildingTrapsType here, but
// buildingsArmyType and buildingsDefenceType in the records above.
void TrapsBuildingConditions::FromJson(const engine::Json& json) {
  engine::json::Read(json, "buildingTrapsType", buildingTrapsType);
  engine::json::Read(json, "conditions", conditions);
}

void WallBuildingConditions::FromJson(const engine::Json& json) {
  engine::json::Read(json, "buildingWallType", buildingWallType);
  engine::json::Read(json, "conditions", conditions);
}

// The enum type of the argument selects the list, so a caller that holds a typed kind needs no
// category.
const std::vector<Conditions>* BuildingCreationConditions::GetConditions(BuildingArmy type) const {
  return FirstOfKind(armyBuildingConditions, &ArmyBuildingConditions::buildingsArmyType, type);
}

const std::vector<Conditions>* BuildingCreationConditions::GetConditions(BuildingDefence type) const {
  return FirstOfKind(defenceBuildingConditions, &DefenceBuildingConditions::buildingsDefenceType, type);
}

const std::vector<Conditions>* BuildingCreationConditions::GetConditions(BuildingResources type) const {
  return FirstOfKind(resourcesBuildingConditions, &ResourcesBuildingConditions::buildingsResourcesType, type);
}

const std::vector<Conditions>* BuildingCreationConditions::GetConditions(BuildingTraps type) const {
  return FirstOfKind(trapsBuildingConditions, &TrapsBuildingConditions::buildingTrapsType, type);
}

const std::vector<Conditions>* BuildingCreationConditions::GetConditions(BuildingWall type) const {
  return FirstOfKind(wallBuildingConditions, &WallBuildingConditions::buildingWallType, type);
}

// The same number means a different kind in each category, so the cast has to follow the category.
// The casts check nothing; a number without a record just finds no match and gives nullptr.
const std::vector<Conditions>* BuildingCreationConditions::ConditionsOf(BuildingCategory category, int type) const {
  switch (category) {
    case BuildingCategory::Resources:
      return GetConditions(static_cast<BuildingResources>(type));
    case BuildingCategory::Defence:
      return GetConditions(static_cast<BuildingDefence>(type));
    case BuildingCategory::Traps:
      return GetConditions(static_cast<BuildingTraps>(type));
    case BuildingCategory::Army:
      return GetConditions(static_cast<BuildingArmy>(type));
    case BuildingCategory::Wall:
      return GetConditions(static_cast<BuildingWall>(type));
    // Categories without a record list, such as Hall, end here and look the same to the callers as
    // a kind without a record.
    default:
      return nullptr;
  }
}

Conditions BuildingCreationConditions::GetCurrentCondition(BuildingCategory category, int type,
                                                           int townHallLevel) const {
  const std::vector<Conditions>* rows = ConditionsOf(category, type);
  if (!rows) {
    // Both parts are printed as numbers: kind 3 of category 2 reads "Building ID is : 2 + 3".
    engine::Debug::LogError("Building ID is : " + std::to_string(static_cast<int>(category)) + " + " +
                            std::to_string(type));
    engine::Debug::LogError("Building category not found!");
    return {};
  }
  // A known kind without a row for this level is not logged; its {0, 0} simply means that none may
  // be built.
  const Conditions* row = RowAt(*rows, townHallLevel);
  return row ? *row : Conditions{};
}

bool BuildingCreationConditions::GetNextCondition(BuildingCategory category, int type, int townHallLevel,
                                                  Conditions& result) const {
  // Cleared before the first return, so a false answer never leaves the caller's old values in
  // place.
  result = {};
  const std::vector<Conditions>* rows = ConditionsOf(category, type);
  if (!rows) return false;
  const Conditions* currentRow = RowAt(*rows, townHallLevel);
  int current = currentRow ? currentRow->howManyCanCreate : 0;
  const Conditions* best = nullptr;
  // Picks the lowest level among the rows with a higher count, in whatever order they stand. With
  // rows {1, 2}, {3, 2}, {5, 3}, {7, 4} and level 1, current is 2, the level 3 row adds nothing,
  // and {5, 3} beats {7, 4}. The row's level is not compared with townHallLevel, so the result
  // lies ahead of the player only if the current level has a row and counts never fall as levels
  // rise.
  for (const Conditions& row : *rows)
    if (row.howManyCanCreate > current && (!best || row.townHallLevel < best->townHallLevel)) best = &row;
  if (!best) return false;
  result = *best;
  return true;
}

void BuildingCreationConditions::FromJson(const engine::Json& json) {
  engine::json::Read(json, "armyBuildingConditions", armyBuildingConditions);
  engine::json::Read(json, "defenceBuildingConditions", defenceBuildingConditions);
  engine::json::Read(json, "resourcesBuildingConditions", resourcesBuildingConditions);
  engine::json::Read(json, "trapsBuildingConditions", trapsBuildingConditions);
  engine::json::Read(json, "wallBuildingConditions", wallBuildingConditions);
}

}  // namespace Global::Data
