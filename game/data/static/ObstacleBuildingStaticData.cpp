/*
 * Answers what removing an obstacle costs, how long it takes and what it grants, from rows read
 * out of JSON. The three getters share one linear search, Find, and copy a part of the row it
 * points to. When Find gives null they log a warning and return a default, so callers get a usable
 * value either way. A row's label is loaded like its other fields; loading does not rebuild it,
 * OnValidate does.
 */
#include "game/data/static/ObstacleBuildingStaticData.h"

#include <charconv>

#include "engine/core/Console.h"
#include "engine/platform/Json.h"

namespace Global::Data {

namespace {
// The shortest text that reads back as the same float ("0.5", "1").
std::string FloatText(float value) {
  // to_chars writes no terminating zero, so the string is built from the range that ends at
  // result.ptr. The shortest form of a float takes far fewer than 32 characters, so the call
  // cannot run out of room.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

void RemovalReward::FromJson(const engine::Json& json) {
  engine::json::Read(json, "removalRewardCost", removalRewardCost);
  engine::json::Read(json, "experience", experience);
}

void ObstacleStaticDataContent::FromJson(const engine::Json& json) {
  engine::json::Read(json, "type", type);
  engine::json::Read(json, "subType", subType);
  engine::json::Read(json, "costStaticData", costStaticData);
  engine::json::Read(json, "removeTime", removeTime);
  engine::json::Read(json, "removalReward", removalReward);
  engine::json::Read(json, "weight", weight);
  engine::json::Read(json, "amount", amount);
}

void ObstacleStaticData::OnValidate() {
  // With a cost of 100 Gold, 5 experience, weight 0.5 and amount 3, a renewable little tree gives
  // "LittleTree, Renewable, 100Gold, <time>, 5xp, %0.5, 3". The percent sign stands before the
  // weight, which is printed unscaled.
  description = engine::EnumName(content.type) + ", " + engine::EnumName(content.subType) + ", " +
                std::to_string(content.costStaticData.cost) + engine::EnumName(content.costStaticData.currencyType) +
                ", " + content.removeTime.GetStringForStaticDate() + ", " +
                std::to_string(content.removalReward.experience) + "xp, %" + FloatText(content.weight) + ", " +
                std::to_string(content.amount);
}

void ObstacleStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "content", content);
  engine::json::Read(json, "description", description);
}

const ObstacleStaticData* ObstacleBuildingStaticData::Find(BuildingObstacle type) const {
  // Rows are tried in table order, so a second row of the same kind is never reached. The pointer
  // leads into the vector and is good until the table changes, which is why the getters return
  // copies.
  for (const ObstacleStaticData& row : obstacleStaticData)
    if (row.content.type == type) return &row;
  return nullptr;
}

BuildingCommonCostStaticData ObstacleBuildingStaticData::GetCostData(BuildingObstacle type) const {
  if (const ObstacleStaticData* row = Find(type)) return row->content.costStaticData;
  engine::Debug::LogWarning("Obstacle type is not found! Used default cost! Type = " + engine::EnumName(type));
  // A row that really costs 0 Gold gives the same answer, so the warning is the one sign of a
  // missing kind.
  return {CurrencyType::Gold, 0};
}

BuildTime ObstacleBuildingStaticData::GetRemoveTime(BuildingObstacle type) const {
  if (const ObstacleStaticData* row = Find(type)) return row->content.removeTime;
  engine::Debug::LogWarning("Obstacle type is not found! Used default remove time! Type = " + engine::EnumName(type));
  return {};
}

RemovalReward ObstacleBuildingStaticData::GetReward(BuildingObstacle type) const {
  if (const ObstacleStaticData* row = Find(type)) return row->content.removalReward;
  engine::Debug::LogWarning("Obstacle type is not found! Used default cost! Type = " + engine::EnumName(type));
  return {};
}

void ObstacleBuildingStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "obstacleStaticData", obstacleStaticData);
}

}  // namespace Global::Data
