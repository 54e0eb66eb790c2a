// A developer tool for the village: with C held, a press on a free cell puts
// a new building of `typeData` there in placement (its own accept confirms
// it and starts its construction like a bought one); with R held, a press
// removes the nearest building this tool placed, its record and its cells.
// ClearMap and WriteData are for editor buttons. Every change to the player's
// map is written at once. Only while the test settings' map-data debugger
// switch is on: without it the tool removes itself when it starts.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Global::Data {
class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;
class BuildingTypeData;
class BuildingTypeDataProvider;
class GameDataContainer;
class StaticBuildingMapData;
}  // namespace Global::Data

namespace InVillage {

class MapInputAction;
namespace Map {
class GameGrid;
}
namespace Buildings {
class InVillageBuildingPrefabData;
class VillageBuilding;
}  // namespace Buildings

class TestAddBuilding : public engine::MonoBehaviour {
 public:
  void Construct(MapInputAction* mapInputAction, Global::Data::GameDataContainer* gameDataContainer,
                 Map::GameGrid* gameGrid);

  // Keeps the town hall (the first record with the hall's id) and removes
  // every other building of the scene and record of the map.
  void ClearMap();
  // The first-login map becomes a copy of the player's records.
  void WriteData();

  // The building placed at that cell; nullptr when the footprint is taken,
  // off the map, or no template fits.
  Buildings::VillageBuilding* PlaceBuilding(engine::Vector2Int cell);
  // Removes the first managed building within 2 cells of `cell`; false when none.
  bool DeleteBuilding(engine::Vector2Int cell);
  // The buildings it manages that still stand.
  std::vector<Buildings::VillageBuilding*> Buildings() const;

  // Authored.
  Global::Data::StaticBuildingMapData* data = nullptr;
  Buildings::InVillageBuildingPrefabData* prefabData = nullptr;
  Global::Data::BuildingTypeDataProvider* typeDataProvider = nullptr;
  const Global::Data::BuildingTypeData* typeData = nullptr;

 protected:
  void Start() override;
  void Update() override;

 private:
  void WriteMap();

  MapInputAction* _mapInputAction = nullptr;
  engine::WeakRef<Global::Data::BuildingDynamicDataProvider> _buildingDynamicDataProvider;
  engine::WeakRef<Global::Data::BuildingStaticDataWriter> _staticDataWriter;
  Map::GameGrid* _gameGrid = nullptr;
  bool _enabledBySettings = false;
  std::vector<engine::WeakRef<Buildings::VillageBuilding>> _buildings;
};

}  // namespace InVillage
