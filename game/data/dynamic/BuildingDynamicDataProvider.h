// The player's village map with the barracks queue and the running research
// ("armyContent", "laboratoryContent" after "content"): the village-map item
// of the local save; a file from before the two loads them empty. Village code changes
// records in place and tells the provider through the three notifications,
// each of which raises OnDataUpdated so that the save rewrites the file.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/data/dynamic/BuildingArmyDynamicData.h"
#include "game/data/dynamic/BuildingLaboratoryDynamicData.h"
#include "game/data/dynamic/BuildingMapDynamicData.h"
#include "game/data/dynamic/StaticBuildingMapData.h"
#include "game/data/save/LocalDataProviderAsset.h"

namespace Global::Data {

class BuildingDynamicDataProvider final : public GameDataLocalSystem::LocalDataProviderAsset {
 public:
  std::string GetDataJson() const override;
  // Throws engine::ParseError and keeps the map when the text is not a map.
  void LoadDataJson(const std::string& data) override;
  // A fresh copy of the first-login map; new, empty army and laboratory
  // records. Throws engine::LookupError without a first-login map.
  void CreateCleanData() override;

  // A new building was placed: it gets the highest unique id in the map plus
  // one (1 on an empty map) and is appended.
  void OnAddedNewBuilding(BuildingContentPtr newBuildingData);
  // A building was moved: `buildingData` takes the place of the record with
  // its unique id. Throws engine::LookupError, changing nothing, when no
  // record has that id.
  void OnUpdateBuildingTransport(BuildingContentPtr buildingData);
  // Records (the map's, the army's or the laboratory's) were changed in
  // place; cheap, it only raises the change event.
  void OnBuildingUpgrade();
  // The first record with that building id.
  bool GetBuildingData(int buildingId, BuildingContentPtr& data) const;

  // The map; copies share its list.
  BuildingMapDynamicData& BuildingMapData() { return buildingMapData; }
  const BuildingMapDynamicData& BuildingMapData() const { return buildingMapData; }
  BuildingArmyDynamicData& ArmyContent() { return armyContent; }
  BuildingLaboratoryDynamicData& LaboratoryContent() { return laboratoryContent; }
  void SetLaboratoryContent(BuildingLaboratoryDynamicData value) { laboratoryContent = std::move(value); }

  // "firstLoginMapData": a StaticBuildingMapData reference; "buildingMapData"
  // optional (the start-up load replaces it).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  StaticBuildingMapData* firstLoginMapData = nullptr;

 private:
  BuildingMapDynamicData buildingMapData;
  BuildingArmyDynamicData armyContent;
  BuildingLaboratoryDynamicData laboratoryContent;
};

}  // namespace Global::Data
