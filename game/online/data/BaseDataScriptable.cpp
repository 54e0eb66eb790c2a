#include "game/online/data/BaseDataScriptable.h"

#include "engine/platform/Json.h"

namespace DataSystem::detail {

void ReadDataNames(const engine::Json& json, std::string& id, std::string& dataName, std::string& hashedValue) {
  engine::json::Read(json, "ID", id);
  engine::json::Read(json, "DataName", dataName);
  engine::json::Read(json, "HashedValue", hashedValue);
  if (dataName.empty()) dataName = id;
}

}  // namespace DataSystem::detail
