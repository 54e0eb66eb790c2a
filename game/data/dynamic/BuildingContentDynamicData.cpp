/*
 * Turns a building record into a JSON tree and back, and works out what a resource building holds
 * at the moment. The whole record handles its kind name itself and leaves the common and resource
 * parts to their own methods, with the same keys in both directions. The current amount is
 * computed anew on each call from the stored amount and the last collect date; storedAmount itself
 * is not changed by it.
 */
#include "game/data/dynamic/BuildingContentDynamicData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/DateTime.h"
#include "engine/platform/Json.h"
#include "game/core/timers/LeftTime.h"

namespace Global::Data {

namespace {
// Casting a double outside the range of int is undefined behaviour, so the value is limited first:
// 3e9 becomes 2147483647.
int ClampToInt(double value) {
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, lo, hi));
}
}  // namespace

engine::Json BuildingCommonContentDynamicData::ToJson() const {
  engine::Json json = engine::Json::object();
  json["positionX"] = positionX;
  json["positionZ"] = positionZ;
  json["level"] = level;
  json["uniqueId"] = uniqueId;
  json["buildingId"] = buildingId;
  json["buildDate"] = buildDate;
  json["upgradeDate"] = upgradeDate;
  return json;
}

void BuildingCommonContentDynamicData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "positionX", positionX);
  engine::json::Read(json, "positionZ", positionZ);
  engine::json::Read(json, "level", level);
  engine::json::Read(json, "uniqueId", uniqueId);
  engine::json::Read(json, "buildingId", buildingId);
  engine::json::Read(json, "buildDate", buildDate);
  engine::json::Read(json, "upgradeDate", upgradeDate);
}

int BuildingResourcesContentDynamicData::GetTotalCurrentStoredAmount(int productionRate, int capacity) {
  const engine::DateTime now = engine::DateTime::Now();
  // With an empty date, start stays equal to now, so no time has passed and nothing is added yet;
  // the date set here is where the next call counts from.
  engine::DateTime start = now;
  if (lastCollectDate.empty())
    lastCollectDate = now.ToInvariantString();
  else
    start = engine::DateTime::ParseInvariant(lastCollectDate);
  const Core::LeftTime elapsed(now - start);
  // Single precision, like the collectors' own sums.
  const float made = static_cast<float>(elapsed.TotalMinutes()) / 60.0f * static_cast<float>(productionRate);
  const int produced = ClampToInt(static_cast<double>(made));
  // The capacity limits the new production, not the sum: at 120 per hour, 90 minutes make 180, a
  // capacity of 150 leaves 150, and with 100 stored the result is 250. The sum is formed in
  // double, so it cannot overflow int before the clamp.
  return ClampToInt(static_cast<double>(storedAmount) + std::min(produced, capacity));
}

engine::Json BuildingResourcesContentDynamicData::ToJson() const {
  engine::Json json = engine::Json::object();
  json["storedAmount"] = storedAmount;
  json["storedAmountSecondary"] = storedAmountSecondary;
  json["lastCollectDate"] = lastCollectDate;
  return json;
}

void BuildingResourcesContentDynamicData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "storedAmount", storedAmount);
  engine::json::Read(json, "storedAmountSecondary", storedAmountSecondary);
  engine::json::Read(json, "lastCollectDate", lastCollectDate);
}

engine::Json BuildingContentDynamicData::ToJson() const {
  engine::Json json = engine::Json::object();
  json["building"] = building;
  json["commonContent"] = commonContent.ToJson();
  json["resourcesContent"] =
      resourcesContent ? resourcesContent->ToJson() : BuildingResourcesContentDynamicData{}.ToJson();
  return json;
}

void BuildingContentDynamicData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "building", building);
  engine::json::Read(json, "commonContent", commonContent);
  // A new object, so that another holder of the old resource content does not see its values
  // change.
  auto resources = std::make_shared<BuildingResourcesContentDynamicData>();
  engine::json::Read(json, "resourcesContent", *resources);
  resourcesContent = std::move(resources);
}

}  // namespace Global::Data
