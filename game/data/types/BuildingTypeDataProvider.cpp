/*
 * Finds a building type by id with a linear search over the loaded catalogue. The category and
 * kind overloads first turn their pair into an id with the same generator that BuildingTypeData's
 * validation uses, so stored ids must match its output.
 */
#include "game/data/types/BuildingTypeDataProvider.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/core/utilities/BuildingIdGenerator.h"

namespace Global::Data {

BuildingTypeData& BuildingTypeDataProvider::GetTypeData(BuildingCategory category, int type) const {
  // The cast selects the int overload; without it this function would call itself forever.
  return GetTypeData(static_cast<int>(category), type);
}

BuildingTypeData& BuildingTypeDataProvider::GetTypeData(int category, int type) const {
  return GetTypeData(Core::BuildingIdGenerator::GenerateBuildingId(category, type));
}

BuildingTypeData& BuildingTypeDataProvider::GetTypeData(int id) const {
  for (BuildingTypeData* typeData : data)
    if (typeData->id == id) return *typeData;
  throw engine::LookupError("No building type data with the id " + std::to_string(id));
}

void BuildingTypeDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  auto it = json.find("data");
  if (it == json.end()) return;
  std::vector<BuildingTypeData*> types = reader.RefList<BuildingTypeData>(*it);
  // Checked before data is replaced: a null entry leaves the old list intact, and lookups can
  // dereference entries without a test.
  for (BuildingTypeData* typeData : types)
    if (!typeData) throw engine::ParseError("Asset '" + reader.path() + "': a building type entry is empty");
  data = std::move(types);
}

}  // namespace Global::Data
