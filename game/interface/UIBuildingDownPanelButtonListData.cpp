/*
 * Reads the action bar's button list from JSON, matches entries to a building id and hands out the
 * flag record that applies to each entry.
 */
#include "game/interface/UIBuildingDownPanelButtonListData.h"

#include <string>

#include "engine/platform/Json.h"
#include "game/data/types/BuildingTypeData.h"

namespace InGameUI {

void UIBuildingDownPanelButtonListDataContent::FromJson(const engine::Json& json) {
  engine::json::Read(json, "info", info);
  engine::json::Read(json, "upgrade", upgrade);
  engine::json::Read(json, "barracks", barracks);
  engine::json::Read(json, "laboratory", laboratory);
  engine::json::Read(json, "army", army);
  engine::json::Read(json, "collect", collect);
  engine::json::Read(json, "upgradeEnd", upgradeEnd);
  engine::json::Read(json, "deck", deck);
}

// An entry without type data matches no id.
bool UIBuildingDownPanelButtonListData::IsMatchedID(int buildingID) const {
  return typeData && buildingID == typeData->id;
}

UIBuildingDownPanelButtonListDataContent& UIBuildingDownPanelButtonListData::GetContent() {
  // A reference into this entry, so what a caller writes stays there for the next call.
  return defaultButtons ? _defaultContent : content;
}

void UIBuildingDownPanelButtonListData::Read(const engine::Json& json, engine::AssetReader& reader) {
  const auto it = json.find("typeData");
  if (it == json.end() || it->is_null())
    throw engine::ParseError(reader.path() + ": a button list entry has no typeData");
  typeData = reader.Ref<Global::Data::BuildingTypeData>(*it);
  // A missing key leaves this true, and GetContent then ignores the authored flags: an entry with
  // "content": {"army": true} but no "defaultButtons": false still offers no army button.
  engine::json::Read(json, "defaultButtons", defaultButtons);
  engine::json::Read(json, "content", content);
}

void UIBuildingDownPanelButtonList::Read(const engine::Json& json, engine::AssetReader& reader) {
  // Reading again replaces the list. Missing or null entries leave it empty, and an entry that
  // throws leaves the ones before it in place.
  entries.clear();
  const auto it = json.find("entries");
  if (it == json.end() || it->is_null()) return;
  if (!it->is_array()) throw engine::ParseError(reader.path() + ": entries is not a list");
  for (const engine::Json& item : *it) {
    UIBuildingDownPanelButtonListData entry;
    entry.Read(item, reader);
    entries.push_back(entry);
  }
}

void RegisterBuildingDownPanelButtonListType() {
  // The check makes repeated calls harmless by registering the type only when it is not yet known.
  if (!engine::AssetDatabase::IsTypeRegistered("UIBuildingDownPanelButtonList"))
    engine::AssetDatabase::RegisterType<UIBuildingDownPanelButtonList>("UIBuildingDownPanelButtonList");
}

}  // namespace InGameUI
