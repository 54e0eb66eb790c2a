/*
 * Fills the list of clan records either from the asset's JSON or from a JSON text given at run
 * time, both through the same json::Read under the key "Clans".
 */
#include "game/online/clans/ClanDataContainer.h"

#include "engine/platform/Json.h"

namespace ClanSystem {

void ClanDataContainer::SetClanList(const std::string& json) {
  engine::Json list;
  try {
    list = engine::Json::parse(json);
  } catch (const engine::Json::parse_error& e) {
    // Turns the library's exception into the type that the interface promises to its callers.
    throw engine::ParseError(std::string("The clan list is not JSON: ") + e.what());
  }
  if (!list.is_array()) throw engine::ParseError("The clan list must be a JSON array");
  // Read whole before it replaces anything, so a bad record leaves the list.
  std::vector<ClanData> clans;
  // The bare array is wrapped in an object because json::Read looks a value up by key.
  engine::json::Read(engine::Json{{"Clans", std::move(list)}}, "Clans", clans);
  Clans = std::move(clans);
}

void ClanDataContainer::Read(const engine::Json& json, engine::AssetReader&) {
  engine::json::Read(json, "Clans", Clans);
}

void ClanDataContainer::RegisterType() {
  // The check makes repeated calls do nothing.
  if (!engine::AssetDatabase::IsTypeRegistered("ClanDataContainer"))
    engine::AssetDatabase::RegisterType<ClanDataContainer>("ClanDataContainer");
}

}  // namespace ClanSystem
