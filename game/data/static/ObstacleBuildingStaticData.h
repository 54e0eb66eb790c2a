// The obstacle table: per obstacle kind its removal price and time and what
// removing it grants. Unlike the other tables, a missing kind is not a
// failure: the lookups warn and answer a free, instant, empty default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/data/static/BuildTime.h"
#include "game/data/static/BuildingCommonContentStaticData.h"
#include "game/data/static/BuildingTableEnums.h"
#include "game/data/types/BuildingKinds.h"

namespace Global::Data {

struct RemovalReward {
  // The currency granted.
  BuildingCommonCostStaticData removalRewardCost;
  int32_t experience = 0;

  void FromJson(const engine::Json& json);
};

struct ObstacleStaticDataContent {
  BuildingObstacle type = BuildingObstacle::LittleTree;
  BuildingObstacleSubType subType = BuildingObstacleSubType::Renewable;
  // The removal price.
  BuildingCommonCostStaticData costStaticData;
  BuildTime removeTime;
  RemovalReward removalReward;
  // Authored, not read.
  float weight = 0;
  int32_t amount = 0;

  void FromJson(const engine::Json& json);
};

struct ObstacleStaticData {
  ObstacleStaticDataContent content;
  // An authoring label, rebuilt by OnValidate.
  std::string description;

  // description = "kind, sub-kind, costCurrency, time, Nxp, %weight, amount".
  void OnValidate();
  void FromJson(const engine::Json& json);
};

struct ObstacleBuildingStaticData {
  std::vector<ObstacleStaticData> obstacleStaticData;

  // The first row of the kind; a console warning and a default otherwise.
  BuildingCommonCostStaticData GetCostData(BuildingObstacle type) const;
  BuildTime GetRemoveTime(BuildingObstacle type) const;
  RemovalReward GetReward(BuildingObstacle type) const;

  void FromJson(const engine::Json& json);

 private:
  const ObstacleStaticData* Find(BuildingObstacle type) const;
};

}  // namespace Global::Data
