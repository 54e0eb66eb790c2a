// The town hall's level table. A level's `commonContent.capacity` is the gold
// and the elixir room that the hall adds to the storages.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/data/static/BuildingCommonContentStaticData.h"

namespace Global::Data {

struct HallBuildingContentStaticData {
  int32_t level = 0;
  BuildingCommonContentStaticData commonContent;

  void FromJson(const engine::Json& json);
};

struct HallBuildingStaticData {
  std::vector<HallBuildingContentStaticData> hallBuildingLevelContent;

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
