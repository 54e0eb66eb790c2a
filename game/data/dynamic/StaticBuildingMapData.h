// The authored first-login village. Play never changes it: the player's map
// is parsed from its JSON text, so the two share no record.
#pragma once

#include <string>

#include "engine/platform/Assets.h"
#include "game/data/dynamic/BuildingMapDynamicData.h"

namespace Global::Data {

class StaticBuildingMapData final : public engine::ScriptableObject {
 public:
  BuildingMapDynamicData& MapData() { return mapData; }
  const BuildingMapDynamicData& MapData() const { return mapData; }
  void SetMapData(BuildingMapDynamicData value) { mapData = std::move(value); }
  // The compact JSON text of the map.
  std::string GetBuildingDataJson() const;

  // "mapData" ({"content": [...]}) and "textArea".
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  BuildingMapDynamicData mapData;
  // Authors' notes; nothing reads them.
  std::string textArea;
};

}  // namespace Global::Data
