// Level tables of the storages and collectors. The village indexes
// `resourcesData` by the kind's number, so kind k stands at position k.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/data/static/BuildingCommonContentStaticData.h"
#include "game/data/types/BuildingKinds.h"

namespace Global::Data {

struct ResourcesSpecificData {
  int32_t capacity = 0;
  // Units per hour (collectors).
  int32_t productionRate = 0;

  void FromJson(const engine::Json& json);
};

struct ResourcesLevelData {
  int32_t level = 0;
  ResourcesSpecificData resourcesSpecificData;
  BuildingCommonContentStaticData buildingCommonContentStaticData;

  void FromJson(const engine::Json& json);
};

struct ResourcesData {
  BuildingResources buildingResourcesType = BuildingResources::ElixirStorage;
  std::vector<ResourcesLevelData> resourcesLevelData;

  void FromJson(const engine::Json& json);
};

struct ResourcesBuildingStaticData {
  std::vector<ResourcesData> resourcesData;

  // The first row of the first table of that kind whose `level` field equals
  // `level`, wherever it stands. Throws engine::LookupError when the kind or
  // the level is missing.
  const ResourcesLevelData& GetResourcesLevelData(BuildingResources type, int level) const;

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
