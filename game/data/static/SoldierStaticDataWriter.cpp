/*
 * Holds the current soldier tables and replaces them whole, from the asset at load or from a JSON
 * text later. Both ways fill a local record and move it into the member last, so an exception
 * leaves the old tables in place. The asset keeps the record under a key, may use includes and is
 * checked for level rows; the text is the record itself and goes through neither step.
 */
#include "game/data/static/SoldierStaticDataWriter.h"

#include <algorithm>

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/data/static/TableIncludes.h"

namespace Global::Data {

const SoldierData& SoldierStaticDataWriter::GetSoldierData(BarracksSoldier type) const {
  for (const SoldierData& data : soldierStaticData.soldierData)
    if (data.barackSoldierType == type) return data;
  // Being static, the empty record outlives the call. A reference to a real record ends when the
  // tables are replaced.
  static const SoldierData none{};
  return none;
}

void SoldierStaticDataWriter::OnUpdateData(const std::string& data) {
  engine::Json record;
  try {
    record = engine::Json::parse(data);
  } catch (const engine::Json::parse_error& e) {
    throw engine::ParseError(std::string("Soldier static data is not valid JSON: ") + e.what());
  }
  // A list or a bare number is valid JSON and passes the parser, so the shape needs its own test.
  if (!record.is_object()) throw engine::ParseError("Soldier static data must be a JSON object");
  ::Global::Data::SoldierStaticData parsed;
  parsed.FromJson(record);
  soldierStaticData = std::move(parsed);
}

void SoldierStaticDataWriter::Read(const engine::Json& json, engine::AssetReader& reader) {
  ::Global::Data::SoldierStaticData parsed;
  engine::json::Read(ExpandTableIncludes(json), "soldierStaticData", parsed);
  // The barracks trains, and the laboratory researches, Barbarian to Wizard:
  // each must have its level rows, or training and research read past the
  // table. Failing the load names the table at start-up.
  for (int kind = 0; kind <= static_cast<int>(BarracksSoldier::Wizard); ++kind) {
    const auto soldier = static_cast<BarracksSoldier>(kind);
    // Takes the first record of the kind, as GetSoldierData does, so a later duplicate cannot make
    // up for an empty first one.
    const auto it = std::find_if(parsed.soldierData.begin(), parsed.soldierData.end(),
                                 [soldier](const SoldierData& d) { return d.barackSoldierType == soldier; });
    if (it == parsed.soldierData.end() || it->soldierLevelData.empty())
      throw engine::ParseError("Soldier table '" + reader.path() + "': " + engine::EnumName(soldier) +
                               " is trained or researched but has no level rows");
  }
  soldierStaticData = std::move(parsed);
}

}  // namespace Global::Data
