#include "game/data/dynamic/Soldier.h"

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
  engine::json::Read(json, "level", level);
}

}  // namespace Global::Data
