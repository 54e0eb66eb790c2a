/*
 * Turns the gem count and the paid transaction ids to and from one flat JSON record, reading the
 * count as 0 or more.
 */
#include "game/data/dynamic/GemData.h"

#include <cstdint>
#include <limits>
#include "engine/platform/Json.h"

namespace Global::Data {

engine::Json GemData::ToJson() const {
  engine::Json json = engine::Json::object();
  json["gem"] = gem;
  transactions.Write(json);
  return json;
}

void GemData::FromJson(const engine::Json& json) {
  engine::json::ReadInRange(json, "gem", gem, 0, std::numeric_limits<int32_t>::max());
  transactions.Read(json);
}

}  // namespace Global::Data
