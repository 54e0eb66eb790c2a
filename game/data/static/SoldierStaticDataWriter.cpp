#include "game/data/static/SoldierStaticDataWriter.h"

#include "engine/platform/Json.h"
#include "game/data/static/TableIncludes.h"

namespace Global::Data {

const SoldierData& SoldierStaticDataWriter::GetSoldierData(BarracksSoldier type) const {
  for (const SoldierData& data : soldierStaticData.soldierData)
    if (data.barackSoldierType == type) return data;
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
  if (!record.is_object()) throw engine::ParseError("Soldier static data must be a JSON object");
  ::Global::Data::SoldierStaticData parsed;
  parsed.FromJson(record);
  soldierStaticData = std::move(parsed);
}

void SoldierStaticDataWriter::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  ::Global::Data::SoldierStaticData parsed;
  engine::json::Read(ExpandTableIncludes(json), "soldierStaticData", parsed);
  soldierStaticData = std::move(parsed);
}

}  // namespace Global::Data
