// The part of every building level record: price, hit points, build time,
// experience, required town-hall level and capacity.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/common/CurrencyType.h"
#include "game/data/static/BuildTime.h"

namespace Global::Data {

struct BuildingCommonCostStaticData {
  CurrencyType currencyType = CurrencyType::Gold;
  int32_t cost = 0;

  bool operator==(const BuildingCommonCostStaticData&) const = default;
  void FromJson(const engine::Json& json);
};

struct BuildingCommonContentStaticData {
  // The first entry is the level's price.
  std::vector<BuildingCommonCostStaticData> costStaticData;
  int32_t health = 0;
  // The time to reach this level.
  BuildTime buildTime;
  int32_t experienceGained = 0;
  int32_t townHallLevelRequired = 0;
  int32_t capacity = 0;

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
