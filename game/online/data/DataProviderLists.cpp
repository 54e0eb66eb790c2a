/*
 * Fills the three value lists from an asset's JSON, resolving the references through the reader; a
 * member that the JSON lacks leaves its list as it was.
 */
#include "game/online/data/DataProviderLists.h"

#include "engine/platform/Json.h"

namespace DataSystem {

void DataProviderLists::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("integerDataList"); it != json.end())
    integerDataList = reader.RefList<BaseDataScriptable<int32_t>>(*it);
  if (auto it = json.find("floatDataList"); it != json.end())
    floatDataList = reader.RefList<BaseDataScriptable<float>>(*it);
  if (auto it = json.find("charDataList"); it != json.end())
    charDataList = reader.RefList<BaseDataScriptable<char16_t>>(*it);
}

}  // namespace DataSystem
