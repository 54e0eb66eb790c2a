/*
 * Loads the storage and collector tables and finds one level row in them. The data nests from
 * kinds to levels to the values of a level. The lookup compares the stored kind and level fields,
 * not positions, and throws where a default would hide a gap.
 */
#include "game/data/static/ResourcesBuildingStaticData.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace Global::Data {

void ResourcesSpecificData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "capacity", capacity);
  engine::json::Read(json, "productionRate", productionRate);
}

void ResourcesLevelData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "level", level);
  engine::json::Read(json, "resourcesSpecificData", resourcesSpecificData);
  engine::json::Read(json, "buildingCommonContentStaticData", buildingCommonContentStaticData);
}

void ResourcesData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "buildingResourcesType", buildingResourcesType);
  engine::json::Read(json, "resourcesLevelData", resourcesLevelData);
}

const ResourcesLevelData& ResourcesBuildingStaticData::GetResourcesLevelData(BuildingResources type, int level) const {
  // The reference returned leads into these vectors, so it must not be kept across a reload.
  for (const ResourcesData& kind : resourcesData) {
    if (kind.buildingResourcesType != type) continue;
    for (const ResourcesLevelData& row : kind.resourcesLevelData)
      if (row.level == level) return row;
    // The first table of the kind settles the search: if it holds levels 1 and 2, asking for 3
    // throws here even when a later table of that kind has it.
    throw engine::LookupError("Resources level table of " + engine::EnumName(type) + " has no level " +
                              std::to_string(level));
  }
  throw engine::LookupError("No resources level table for " + engine::EnumName(type));
}

void ResourcesBuildingStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "resourcesData", resourcesData);
}

}  // namespace Global::Data
