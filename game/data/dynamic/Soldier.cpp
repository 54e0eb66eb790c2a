/*
 * Stores a soldier as two numbers and, on reading, refuses a kind outside the enum or a level
 * below 1.
 */
#include "game/data/dynamic/Soldier.h"

#include <cstdint>
#include <limits>
#include "engine/platform/Json.h"

namespace Global::Data {

engine::Json Soldier::ToJson() const {
  engine::Json json = engine::Json::object();
  json["soldierType"] = static_cast<int32_t>(soldierType);
  json["level"] = level;
  return json;
}

void Soldier::FromJson(const engine::Json& json) {
  engine::json::Read(json, "soldierType", soldierType);
  // The kind is stored as a number, so one without an enum value has to be caught here.
  if (!engine::EnumIsDefined(soldierType)) throw engine::json::FieldError("soldierType", "is not a known soldier kind");
  engine::json::ReadInRange(json, "level", level, 1, std::numeric_limits<int32_t>::max());
}

}  // namespace Global::Data
