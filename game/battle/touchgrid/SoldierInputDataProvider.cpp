/*
 * Reads the press timing from JSON, either from the asset's "data" key or from a cloud text.
 * SetDataFromCloud fills a local record and copies it over the current one only once the whole
 * text has been accepted.
 */
#include "game/battle/touchgrid/SoldierInputDataProvider.h"

#include <limits>
#include <string>

#include "engine/core/Console.h"
#include "engine/platform/Json.h"

namespace WarZone {

void SoldierInputData::FromJson(const engine::Json& json) {
  constexpr float kMax = std::numeric_limits<float>::max();
  // Missing and null keys are refused by name before any field is written.
  for (const char* key : {"distanceTolerancePercentage", "holdTime", "soldierSpawnTimeRate"})
    if (!json.contains(key) || json[key].is_null()) throw engine::json::FieldError(key, "is missing");
  engine::json::ReadInRange(json, "distanceTolerancePercentage", distanceTolerancePercentage, 0.0f, kMax);
  engine::json::ReadInRange(json, "holdTime", holdTime, 0.0f, kMax);
  engine::json::ReadInRange(json, "soldierSpawnTimeRate", soldierSpawnTimeRate, 0.0f, kMax);
  // A zero rate would spawn on every frame of a hold.
  if (!(soldierSpawnTimeRate > 0)) throw engine::json::FieldError("soldierSpawnTimeRate", "must be above 0");
}

bool SoldierInputDataProvider::SetDataFromCloud(std::string_view soldierInputDataJson) {
  // FromJson writes field by field, so a bad later field would leave `data` half replaced if it
  // were read into directly.
  SoldierInputData read;
  try {
    const engine::Json json = engine::Json::parse(std::string(soldierInputDataJson));
    if (!json.is_object()) throw engine::ParseError("Expected a JSON object");
    read.FromJson(json);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("The soldier input data from the cloud was refused: ") + e.what(), this);
    return false;
  }
  // The inputs fetch Data() on each hold frame and release, so new timing also applies to a press
  // already under way.
  data = read;
  return true;
}

void SoldierInputDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "data", data);
}

}  // namespace WarZone
