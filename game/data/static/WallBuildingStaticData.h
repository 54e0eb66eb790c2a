// The wall's level table.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/data/static/BuildingCommonContentStaticData.h"

namespace Global::Data {

struct WallBuildingContentStaticData {
  // Copied from the row's own JSON and not checked against the row's position in the list, so the
  // data itself must keep the two in step.
  int32_t level = 0;
  BuildingCommonContentStaticData commonContent;

  void FromJson(const engine::Json& json);
};

struct WallBuildingStaticData {
  std::vector<WallBuildingContentStaticData> wallBuildingLevelContent;

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
