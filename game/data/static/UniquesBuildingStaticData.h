// The builder-hut table. Readers index `levelData` by the number of huts on
// the map minus one: entry i prices the hut bought while i + 1 stand and gives
// the construction time of a hut at that count.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/data/static/BuildTime.h"

namespace Global::Data {

struct HutBuildingContentStaticData {
  // Authored, not read.
  int32_t amount = 0;
  // In gems.
  int32_t price = 0;
  BuildTime buildTime;

  void FromJson(const engine::Json& json);
};

struct HutBuildingStaticData {
  std::vector<HutBuildingContentStaticData> levelData;

  void FromJson(const engine::Json& json);
};

struct UniquesBuildingStaticData {
  HutBuildingStaticData hutBuildingStaticData;

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
