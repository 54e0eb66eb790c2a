#include "game/data/save/LocalDataJson.h"

namespace Global::GameDataLocalSystem::LocalDataJson {

engine::Json ParseRecord(std::string_view text) {
  engine::Json json;
  try {
    json = engine::Json::parse(text);
  } catch (const engine::Json::parse_error& e) {
    throw engine::ParseError(std::string("not valid JSON: ") + e.what());
  }
  if (!json.is_object()) throw engine::ParseError("not a JSON object");
  return json;
}

}  // namespace Global::GameDataLocalSystem::LocalDataJson
