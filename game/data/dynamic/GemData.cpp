#include "game/data/dynamic/GemData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

engine::Json GemData::ToJson() const {
  engine::Json json = engine::Json::object();
  json["gem"] = gem;
  return json;
}

void GemData::FromJson(const engine::Json& json) { engine::json::Read(json, "gem", gem); }

}  // namespace Global::Data
