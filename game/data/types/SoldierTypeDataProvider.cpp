/*
 * Loads the soldier catalogue and finds an entry by comparing its type field, not its id.
 */
#include "game/data/types/SoldierTypeDataProvider.h"

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace Global::Data {

SoldierTypeData& SoldierTypeDataProvider::GetData(BarracksSoldier type) const {
  for (SoldierTypeData* typeData : data)
    if (typeData->type == type) return *typeData;
  throw engine::LookupError("No soldier type data for " + engine::EnumName(type));
}

void SoldierTypeDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  auto it = json.find("data");
  if (it == json.end()) return;
  std::vector<SoldierTypeData*> types = reader.RefList<SoldierTypeData>(*it);
  // Nulls are rejected before data is assigned, so a failed load keeps the previous list and
  // GetData can dereference each entry.
  for (SoldierTypeData* typeData : types)
    if (!typeData) throw engine::ParseError("Asset '" + reader.path() + "': a soldier type entry is empty");
  data = std::move(types);
}

}  // namespace Global::Data
