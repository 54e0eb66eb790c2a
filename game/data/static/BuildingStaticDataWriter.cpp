/*
 * Fills the shared building tables, either from an asset or from a JSON string that replaces them
 * at run time.
 */
#include "game/data/static/BuildingStaticDataWriter.h"

#include "engine/platform/Json.h"
#include "game/data/static/TableIncludes.h"

namespace Global::Data {

namespace {
BuildingStaticData Parse(const engine::Json& json) {
  BuildingStaticData parsed;
  engine::json::Read(json, "staticData", parsed);
  return parsed;
}
}  // namespace

void BuildingStaticDataWriter::OnUpdateData(const std::string& data) {
  engine::Json record;
  try {
    record = engine::Json::parse(data);
  } catch (const engine::Json::parse_error& e) {
    throw engine::ParseError(std::string("Building static data is not valid JSON: ") + e.what());
  }
  if (!record.is_object()) throw engine::ParseError("Building static data must be a JSON object");
  // Read into a fresh record and moved over at the end, so an exception on the way leaves the
  // current tables untouched.
  BuildingStaticData parsed;
  parsed.FromJson(record);
  staticData = std::move(parsed);
}

void BuildingStaticDataWriter::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  // Includes are expanded first; OnUpdateData takes the bare record and expands none.
  staticData = Parse(ExpandTableIncludes(json));
}

}  // namespace Global::Data
