// One saved building record of the village map: its kind name, its common
// content (cell, level, ids, running construction or upgrade dates) and, for
// resource buildings, the stored amounts. Village code keeps records as
// shared objects and changes their fields in place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/JsonFwd.h"

namespace Global::Data {

struct BuildingCommonContentDynamicData {
  // The grid cell at the centre of the footprint.
  int32_t positionX = 0;
  int32_t positionZ = 0;
  int32_t level = 1;
  int32_t uniqueId = 0;
  int32_t buildingId = 0;
  // Invariant date-time texts; empty when nothing runs.
  std::string buildDate;
  std::string upgradeDate;

  engine::Vector2Int GetMidPoint() const { return {positionX, positionZ}; }

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

struct BuildingResourcesContentDynamicData {
  int32_t storedAmount = 0;
  // The town hall keeps its elixir here and its gold in storedAmount.
  int32_t storedAmountSecondary = 0;
  std::string lastCollectDate;

  // storedAmount plus what `productionRate` per hour made since
  // lastCollectDate (capped at `capacity`); an empty date starts now and is
  // set to now. Throws engine::ParseError for a date that does not parse.
  int GetTotalCurrentStoredAmount(int productionRate, int capacity);

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

struct BuildingContentDynamicData {
  // The kind's name; records made during play leave it empty.
  std::string building;
  BuildingCommonContentDynamicData commonContent;
  // Absent for records made during play until a resource building makes it;
  // a loaded record always has one.
  std::shared_ptr<BuildingResourcesContentDynamicData> resourcesContent;

  const std::string& BuildingName() const { return building; }

  // An absent resource content is written as one of default values.
  engine::Json ToJson() const;
  // Missing parts keep their defaults; the resource content is always made.
  void FromJson(const engine::Json& json);
};

using BuildingContentPtr = std::shared_ptr<BuildingContentDynamicData>;

}  // namespace Global::Data
