// Makes the village's building objects. When the scene starts it rebuilds
// the saved village: one building per record, the builder huts first and
// then the rest in map order (trap records are skipped, out-of-model records
// reported and skipped, both kept in the map), then starts the saved walls
// (each then sees all its neighbours), the currency refresh, the saved
// obstacles, the newly queued random obstacles and, last, the intake of the
// last battle's loot. Afterwards it
// makes each newly bought building at the free cell nearest to the wanted
// one and tracks the one whose placement is not yet confirmed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Prefabs.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"

namespace Global::Data {
class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;
class BuildingTypeData;
class BuildingTypeDataProvider;
class ObstacleCreator;
}  // namespace Global::Data

namespace InVillage {
class MapInputAction;
namespace Map {
class GameGrid;
}
}  // namespace InVillage

namespace InVillage::Buildings {

class IVillageCurrencyHook;
class InVillageBuildingPrefabData;
class VillageBuilding;

class BuildingSpawner : public engine::MonoBehaviour {
 public:
  void Construct(MapInputAction* mapInputAction, Map::GameGrid* gameGrid, IVillageCurrencyHook* villageCurrencyManager,
                 Global::Data::ObstacleCreator* obstacleCreator);

  // The rebuild; runs once, when the component starts.
  void InitializeBuildings();

  // A new building of kind `id` near midPoint; replaces an unconfirmed one.
  void OnPointerDownEventForBuildHandler(int id, engine::Vector2Int midPoint);
  void OnCancelBuildingBuildHandler();
  void OnCompleteBuildingBuildForDataHandler(Global::Data::BuildingContentPtr data);

  // The three ways a building object is made; each returns it, or nullptr.
  VillageBuilding* SpawnNewBuilding(const engine::PrefabRef& prefab, const Global::Data::BuildingTypeData& typeData,
                                    engine::Vector2Int midPoint);
  VillageBuilding* SpawnLoadedObstacle(const engine::PrefabRef& prefab, engine::Vector2Int midPoint,
                                       const Global::Data::BuildingTypeData& typeData,
                                       Global::Data::BuildingContentPtr dynamicData);
  VillageBuilding* SpawnNewObstacle(const engine::PrefabRef& prefab, engine::Vector2Int midPoint,
                                    const Global::Data::BuildingTypeData& typeData);

  // Removes the first record at that cell; the map is written at once.
  void OnRemoveBuildingHandler(engine::Vector2Int midPoint);
  // Logs "Duplicate id: " and the id when seen before; else remembers it.
  void CheckDuplicateOrAddId(int id);

  // The building in placement; none once it is confirmed, cancelled or destroyed.
  VillageBuilding* BuildProcessingBuilding() const;

  // Authored references (set by the scene).
  InVillageBuildingPrefabData* prefabData = nullptr;
  Global::Data::BuildingDynamicDataProvider* dataProvider = nullptr;
  Global::Data::BuildingStaticDataWriter* staticDataWriter = nullptr;
  Global::Data::BuildingTypeDataProvider* typeDataProvider = nullptr;

  // Draws before a new random obstacle gives up on its random cells and
  // takes the nearest free one instead.
  static constexpr int kMaxRandomObstacleDraws = 10000;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  VillageBuilding* InstantiateAt(const engine::PrefabRef& prefab, engine::Vector2Int cell);
  // The same with the template already looked up (null when it is not registered).
  VillageBuilding* InstantiateAt(const engine::PrefabHandle& builder, const engine::PrefabRef& prefab,
                                 engine::Vector2Int cell);
  void SpawnQueuedObstacles();
  Global::Data::BuildingContentPtr TownHallRecord() const;
  int HutCount() const;

  MapInputAction* _mapInputAction = nullptr;
  Map::GameGrid* _gameGrid = nullptr;
  IVillageCurrencyHook* _villageCurrencyManager = nullptr;
  Global::Data::ObstacleCreator* _obstacleCreator = nullptr;
  engine::WeakRef<VillageBuilding> _buildProcessingBuilding;
  std::vector<int> _idList;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InVillage::Buildings
