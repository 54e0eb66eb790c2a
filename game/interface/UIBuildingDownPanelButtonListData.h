// Which buttons the building action bar offers a building kind: an authored
// list, one entry per kind, read from data (Village/BuildingDownPanelButtonList).
// The bar writes the building's state (upgrade, upgrade end) into the entry's
// record each time it opens, so an entry's record is the bar's, not shared.
#pragma once

#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"

namespace Global::Data {
class BuildingTypeData;
}

namespace InGameUI {

struct UIBuildingDownPanelButtonListDataContent {
  bool info = true;
  bool upgrade = true;
  bool barracks = false;
  bool laboratory = false;
  bool army = false;
  bool collect = false;
  bool upgradeEnd = false;
  bool deck = false;

  // Missing keys keep their defaults.
  void FromJson(const engine::Json& json);
};

struct UIBuildingDownPanelButtonListData {
  const Global::Data::BuildingTypeData* typeData = nullptr;
  bool defaultButtons = true;
  UIBuildingDownPanelButtonListDataContent content;

  bool IsMatchedID(int buildingID) const;
  // The default record (info and upgrade) with defaultButtons, else the authored one.
  UIBuildingDownPanelButtonListDataContent& GetContent();

  // {"typeData": <type path>, "defaultButtons", "content": {the eight flags}}.
  void Read(const engine::Json& json, engine::AssetReader& reader);

 private:
  UIBuildingDownPanelButtonListDataContent _defaultContent;
};

class UIBuildingDownPanelButtonList final : public engine::ScriptableObject {
 public:
  // "entries": [...]; an entry without its type data throws ParseError.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<UIBuildingDownPanelButtonListData> entries;
};

namespace UIBuildingDownPanelButtonListPaths {
inline constexpr const char* ButtonListPath = "Village/BuildingDownPanelButtonList";
}

// Registers the list's asset type; safe to call more than once.
void RegisterBuildingDownPanelButtonListType();

}  // namespace InGameUI
