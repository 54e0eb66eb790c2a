/*
 * Resolves a category, kind and level to the common balance row inside the static tables. Locate
 * chooses the table by category, a finder scans it for the kind, and At takes the level by
 * position; Find wraps Locate and copies the row. The pointers handed out lead into the caller's
 * tables, so they hold only while those tables live unchanged.
 */
#include "game/village/buildings/BuildingLevelTables.h"

namespace InVillage::Buildings {

using namespace Global::Data;

namespace {
// Level L of a table used by position.
template <class Row, class Field>
BuildingLevelTables::Result At(const std::vector<Row>& rows, int level, Field field,
                               const BuildingCommonContentStaticData*& out) {
  // With three rows, levels 1 to 3 read indexes 0 to 2, and level 4 is Missing. The lower bound is
  // needed as well: level 0 would pass the size test and then index far outside the vector.
  if (level < 1 || static_cast<size_t>(level) > rows.size()) return BuildingLevelTables::Result::Missing;
  // The row types keep their common record under different member names, so the caller passes a
  // pointer to the member.
  out = &(rows[static_cast<size_t>(level - 1)].*field);
  return BuildingLevelTables::Result::Found;
}
}  // namespace

const ResourcesData* BuildingLevelTables::Resources(const BuildingStaticData& tables, int type) {
  // Iterating by reference matters here and in the finders below: the returned address must be the
  // table's own entry, not a loop copy.
  for (const auto& entry : tables.resourcesBuildingStaticData.resourcesData)
    if (static_cast<int>(entry.buildingResourcesType) == type) return &entry;
  return nullptr;
}

const DefenceBuildingData* BuildingLevelTables::Defence(const BuildingStaticData& tables, int type) {
  for (const auto& entry : tables.defenceBuildingStaticData.defenceBuildingData)
    if (static_cast<int>(entry.defenceBuildingType) == type) return &entry;
  return nullptr;
}

const TrapStaticData* BuildingLevelTables::Trap(const BuildingStaticData& tables, int type) {
  for (const auto& entry : tables.trapBuildingStaticData.trapStaticData)
    if (static_cast<int>(entry.trapType) == type) return &entry;
  return nullptr;
}

const ArmyStaticData* BuildingLevelTables::Army(const BuildingStaticData& tables, int type) {
  for (const auto& entry : tables.armyBuildingStaticData.armyStaticData)
    if (static_cast<int>(entry.buildingArmyType) == type) return &entry;
  return nullptr;
}

const HallBuildingContentStaticData* BuildingLevelTables::Hall(const BuildingStaticData& tables, int level) {
  // Rows may stand in any order or have gaps, unlike the tables read by position; of two rows with
  // the same level, the first wins.
  for (const auto& row : tables.hallBuildingStaticData.hallBuildingLevelContent)
    if (row.level == level) return &row;
  return nullptr;
}

BuildingLevelTables::Result BuildingLevelTables::Find(const BuildingStaticData& tables, BuildingCategory category,
                                                      int type, int level, BuildingCommonContentStaticData& out) {
  const BuildingCommonContentStaticData* row = nullptr;
  const Result result = Locate(tables, category, type, level, row);
  // The record is overwritten on every result, so a caller that reuses it never keeps the data of
  // an earlier lookup.
  if (row)
    out = *row;
  else
    out = BuildingCommonContentStaticData{};
  return result;
}

BuildingLevelTables::Result BuildingLevelTables::Locate(const BuildingStaticData& tables, BuildingCategory category,
                                                        int type, int level,
                                                        const BuildingCommonContentStaticData*& out) {
  // Cleared before the switch, so every path without a row leaves null; Find relies on this.
  out = nullptr;
  switch (category) {
    case BuildingCategory::Resources: {
      const auto* entry = Resources(tables, type);
      return entry ? At(entry->resourcesLevelData, level, &ResourcesLevelData::buildingCommonContentStaticData, out)
                   : Result::Missing;
    }
    case BuildingCategory::Defence: {
      const auto* entry = Defence(tables, type);
      return entry ? At(entry->defenceBuildingLevelData, level, &DefenceBuildingLevelData::buildingData, out)
                   : Result::Missing;
    }
    case BuildingCategory::Traps: {
      const auto* entry = Trap(tables, type);
      return entry ? At(entry->trapLevelData, level, &TrapLevelData::buildingData, out) : Result::Missing;
    }
    case BuildingCategory::Army: {
      const auto* entry = Army(tables, type);
      return entry ? At(entry->armyBuildingLevelData, level, &ArmyBuildingLevelData::commonContent, out)
                   : Result::Missing;
    }
    // Walls share one table, so the type plays no part, as in the hall case below.
    case BuildingCategory::Wall:
      return At(tables.wallBuildingStaticData.wallBuildingLevelContent, level,
                &WallBuildingContentStaticData::commonContent, out);
    case BuildingCategory::Hall: {
      const auto* row = Hall(tables, level);
      if (!row) return Result::Missing;
      out = &row->commonContent;
      return Result::Found;
    }
    // Kept apart from Missing so that a caller can accept a category without levels;
    // BuildingRecordCheck refuses only Missing.
    default:
      return Result::NoTable;
  }
}

}  // namespace InVillage::Buildings
