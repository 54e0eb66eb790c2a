/*
 * Turns saved records, queued obstacle kinds and build requests into building objects. Each path
 * finds a template and a cell, instantiates, sets the type data and then initialises, either from
 * an existing record or as a first build. Start runs the rebuild, while later requests arrive
 * through the map input events subscribed in OnEnable. The building in placement is held by a weak
 * reference, so it may vanish at any time without leaving a dangling pointer.
 */
#include "game/village/buildings/BuildingSpawner.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefabs.h"
#include "game/data/container/ObstacleCreator.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/village/buildings/BuildingRecordCheck.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/IVillageCurrencyHook.h"
#include "game/village/buildings/InVillageBuildingPrefabData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/map/GameGrid.h"

namespace InVillage::Buildings {

using namespace Global::Data;

namespace {
// Null for a name no template is registered under.
engine::PrefabHandle TemplateNamed(const engine::PrefabRef& prefab) {
  // A missing name becomes a null handle, which InstantiateAt reports, so one unregistered
  // template costs only the buildings that use it.
  return engine::Prefabs::Has(prefab.name) ? engine::Prefabs::Find(prefab.name) : nullptr;
}
}  // namespace

void BuildingSpawner::Construct(MapInputAction* mapInputAction, Map::GameGrid* gameGrid,
                                IVillageCurrencyHook* villageCurrencyManager, ObstacleCreator* obstacleCreator) {
  // Must run before the component is enabled and started: OnEnable subscribes to nothing without
  // the input action, and the rebuild refuses to run without the grid.
  _mapInputAction = mapInputAction;
  _gameGrid = gameGrid;
  _villageCurrencyManager = villageCurrencyManager;
  _obstacleCreator = obstacleCreator;
}

void BuildingSpawner::OnEnable() {
  if (!_mapInputAction) return;
  // The handlers capture this, so the subscriptions are kept here and dropped in OnDisable.
  _subscriptions.push_back(_mapInputAction->OnPointerDownEventForBuild.Add(
      [this](int id, engine::Vector2Int cell) { OnPointerDownEventForBuildHandler(id, cell); }));
  _subscriptions.push_back(_mapInputAction->OnCancelBuildingBuild.Add([this] { OnCancelBuildingBuildHandler(); }));
  _subscriptions.push_back(_mapInputAction->OnCompleteNewBuildBuilding.Add(
      [this](BuildingContentPtr data) { OnCompleteBuildingBuildForDataHandler(std::move(data)); }));
}

void BuildingSpawner::OnDisable() { _subscriptions.clear(); }

void BuildingSpawner::Start() { InitializeBuildings(); }

// Reads dataProvider without a test, so it must be set before this or HutCount is called.
BuildingContentPtr BuildingSpawner::TownHallRecord() const { return dataProvider->BuildingMapData().GetHallData(); }

int BuildingSpawner::HutCount() const { return dataProvider->BuildingMapData().GetHutCount(); }

VillageBuilding* BuildingSpawner::BuildProcessingBuilding() const {
  VillageBuilding* b = _buildProcessingBuilding.get();
  // A building whose destruction is requested can still be reached through the weak reference, but
  // counts as gone.
  return b && !b->gameObject()->IsDestroyRequested() ? b : nullptr;
}

VillageBuilding* BuildingSpawner::InstantiateAt(const engine::PrefabRef& prefab, engine::Vector2Int cell) {
  return InstantiateAt(TemplateNamed(prefab), prefab, cell);
}

VillageBuilding* BuildingSpawner::InstantiateAt(const engine::PrefabHandle& builder, const engine::PrefabRef& prefab,
                                                engine::Vector2Int cell) {
  engine::GameObject* go = nullptr;
  try {
    // Thrown here so that an unregistered template and a lookup failure inside Instantiate are
    // logged by the same handler.
    if (!builder) throw engine::LookupError("Prefab '" + prefab.name + "' is not registered");
    // The cell's y becomes the world's z and the height is 0: cell (12, 30) is placed at (12, 0,
    // 30).
    go = engine::Instantiate(builder, {static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y)},
                             engine::Quaternion::identity());
  } catch (const engine::LookupError& e) {
    engine::Debug::LogError(std::string("Building template missing: ") + e.what(), this);
    return nullptr;
  }
  auto* building = go ? go->GetComponent<VillageBuilding>() : nullptr;
  if (!building) {
    engine::Debug::LogError("Building template '" + prefab.name + "' has no VillageBuilding", this);
    // An object without the component would stay in the scene with nobody tracking it, so it is
    // destroyed and the caller gets nullptr.
    if (go) engine::GameObject::Destroy(go);
  }
  return building;
}

// Sorts all records into groups before making any object, because huts, walls and obstacles each
// need their own turn. A failure in one record is logged and the walk goes on.
void BuildingSpawner::InitializeBuildings() {
  if (!prefabData || !dataProvider || !staticDataWriter || !typeDataProvider || !_gameGrid) {
    engine::Debug::LogError("BuildingSpawner: references are missing; the village is not rebuilt", this);
    return;
  }
  // Loading parts may add records (new obstacles); walk the list as saved.
  const std::vector<BuildingContentPtr> records = *dataProvider->BuildingMapData().content;
  // The hall record and hut count are read once and handed to every building made from a record in
  // the main pass.
  const BuildingContentPtr townHall = TownHallRecord();
  const int hutCount = HutCount();
  const BuildingStaticData& tables = staticDataWriter->staticData;

  struct Pending {
    BuildingRecordCheck::Verdict verdict;
    BuildingContentPtr record;
  };
  std::vector<Pending> obstacles;
  // Weak, since a wall may be destroyed between its creation and its start in the later pass.
  std::vector<engine::WeakRef<VillageBuilding>> walls;
  std::vector<Pending> buildings;
  for (const BuildingContentPtr& record : records) {
    if (!record) continue;
    auto verdict = BuildingRecordCheck::Check(*record, *prefabData, *typeDataProvider, tables, *_gameGrid);
    if (!verdict.problem.empty()) {
      engine::Debug::LogError("Building record outside the model, not built (" + verdict.problem +
                                  "): " + engine::json::Dump(record->ToJson()),
                              this);
      continue;
    }
    // Must come before the prefab is used: for traps the check only splits the id, so a verdict
    // without a problem does not promise a template.
    if (verdict.category == BuildingCategory::Traps) continue;
    if (verdict.category == BuildingCategory::Obstacle) {
      obstacles.push_back({verdict, record});
      continue;
    }
    buildings.push_back({verdict, record});
  }
  // The huts first: their builders must be there for the jobs the other
  // buildings resume.
  std::stable_partition(buildings.begin(), buildings.end(), [](const Pending& p) {
    // The stable partition keeps map order within both groups: wall, hut A, tower, hut B becomes
    // hut A, hut B, wall, tower.
    return p.verdict.category == BuildingCategory::Uniques && p.verdict.typeData &&
           p.verdict.typeData->type == static_cast<int>(BuildingUnique::Hut);
  });
  // Each kind's template is looked up once for the whole village.
  std::vector<std::pair<const engine::PrefabRef*, engine::PrefabHandle>> templates;
  // Keyed by the address of the prefab reference, so two references with the same name are looked
  // up separately. A missing template is remembered too, as null. The returned reference points
  // into the vector and may dangle after the next call, so use it before asking for another.
  auto templateOf = [&templates](const engine::PrefabRef& prefab) -> const engine::PrefabHandle& {
    for (const auto& [ref, builder] : templates)
      if (ref == &prefab) return builder;
    return templates.emplace_back(&prefab, TemplateNamed(prefab)).second;
  };
  for (const Pending& p : buildings) {
    const BuildingContentPtr& record = p.record;
    const engine::PrefabHandle& builder = templateOf(*p.verdict.prefab);
    VillageBuilding* building = InstantiateAt(builder, *p.verdict.prefab, record->commonContent.GetMidPoint());
    if (!building) continue;
    try {
      building->SetTypeData(p.verdict.typeData);
      // The building gets the map's own record, not a copy, so its later changes reach the map.
      building->InitializeForLoadVillage(record, townHall, tables, hutCount);
      // Reached only when initialisation did not throw, so a wall that failed to load is not
      // started later.
      if (p.verdict.category == BuildingCategory::Wall) walls.emplace_back(building);
    } catch (const std::exception& e) {
      // One broken building must not stop the rest of the village.
      engine::Debug::LogException(e, building);
    }
  }
  // Only now does every wall find all its neighbours on the grid.
  for (const auto& wall : walls) {
    if (!wall.usable()) continue;
    try {
      wall->OnInitializeWall();
    } catch (const std::exception& e) {
      engine::Debug::LogException(e, wall.get());
    }
  }

  // Raised once after the whole main pass, not once per building.
  if (_villageCurrencyManager) _villageCurrencyManager->RaiseUpdateCurrencies();

  for (const Pending& p : obstacles) {
    try {
      // The verdict's pointers can be used directly, as only records that passed the check were
      // put in this list.
      SpawnLoadedObstacle(*p.verdict.prefab, p.record->commonContent.GetMidPoint(), *p.verdict.typeData, p.record);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e, this);
    }
  }
  // After the saved obstacles, so that random cells are tried once everything saved has been
  // spawned.
  SpawnQueuedObstacles();

  if (_villageCurrencyManager) _villageCurrencyManager->UpdateStolenCurrencies();
}

void BuildingSpawner::SpawnQueuedObstacles() {
  if (!_obstacleCreator) return;
  for (BuildingObstacle kind : _obstacleCreator->GetObstacles()) {
    const BuildingTypeData* typeData = nullptr;
    try {
      // An unknown kind throws. Only that obstacle is skipped and the rest of the queue goes on.
      typeData = &typeDataProvider->GetTypeData(BuildingCategory::Obstacle, static_cast<int>(kind));
    } catch (const engine::LookupError& e) {
      engine::Debug::LogError(e.what(), this);
      continue;
    }
    const engine::PrefabRef* prefab = prefabData->GetObstacleByScale(typeData->scale);
    if (!prefab) {
      engine::Debug::LogError("No obstacle template for scale " + std::to_string(typeData->scale), this);
      continue;
    }
    const int s = typeData->scale;
    // The upper limit of the first draw shrinks as the scale grows: scale 1 gives 66, 3 gives 65
    // and 5 gives 64. Scale 2 is set to 65 apart, as the formula would give 66.
    const int max = s == 2 ? 65 : 67 - (s + 1) / 2;
    engine::Vector2Int cell{engine::Random::Range(0, max), 0};
    cell.y = engine::Random::Range(0, max);
    int draws = 1;
    // Later draws use one range for every scale and leave it to CanBuildableNodes to turn down
    // cells where the obstacle does not fit. The first draw counts, so the limit covers all draws
    // together and a crowded map cannot loop forever.
    while (!_gameGrid->CanBuildableNodes(cell, s) && draws < kMaxRandomObstacleDraws) {
      cell.x = engine::Random::Range(0, 67);
      cell.y = engine::Random::Range(0, 67);
      ++draws;
    }
    // The loop also ends when the draws run out, so the last cell is tested again. If it is taken,
    // the grid is scanned from there, and the cell found replaces it.
    if (!_gameGrid->CanBuildableNodes(cell, s) && !_gameGrid->ScanGridForNewBuild(cell, s, cell)) {
      engine::Debug::LogError("Map is full", this);
      // Goes on to the next kind, since a smaller obstacle may still fit.
      continue;
    }
    SpawnNewObstacle(*prefab, cell, *typeData);
  }
}

VillageBuilding* BuildingSpawner::SpawnLoadedObstacle(const engine::PrefabRef& prefab, engine::Vector2Int midPoint,
                                                      const BuildingTypeData& typeData,
                                                      BuildingContentPtr dynamicData) {
  VillageBuilding* building = InstantiateAt(prefab, midPoint);
  if (!building) return nullptr;
  building->SetTypeData(&typeData);
  // Uses the existing record, so nothing is placed anew. Obstacles are given a hut count of 0.
  building->InitializeForLoadVillage(std::move(dynamicData), TownHallRecord(), staticDataWriter->staticData, 0);
  return building;
}

VillageBuilding* BuildingSpawner::SpawnNewObstacle(const engine::PrefabRef& prefab, engine::Vector2Int midPoint,
                                                   const BuildingTypeData& typeData) {
  VillageBuilding* building = InstantiateAt(prefab, midPoint);
  if (!building) return nullptr;
  building->SetTypeData(&typeData);
  // Takes a cell where the loaded variant takes a record. The cell is not tested here, so the
  // caller must have found a free one.
  building->InitializeForFirstBuild(midPoint, TownHallRecord(), staticDataWriter->staticData, 0);
  return building;
}

void BuildingSpawner::OnPointerDownEventForBuildHandler(int id, engine::Vector2Int midPoint) {
  VillageBuilding* pending = _buildProcessingBuilding.get();
  // The unconfirmed building is cancelled before anything else is checked, so it goes even when
  // the new one cannot be made.
  if (pending && !pending->gameObject()->IsDestroyRequested()) pending->CancelBuildForNewBuild();
  _buildProcessingBuilding.reset();
  if (!prefabData || !typeDataProvider || !dataProvider || !staticDataWriter || !_gameGrid) return;
  const engine::PrefabRef* prefab = prefabData->GetBuildingByID(id);
  const BuildingTypeData* typeData = nullptr;
  try {
    // The exception is swallowed on purpose: typeData stays null, and the test below reports a
    // missing type and a missing template with one message.
    typeData = &typeDataProvider->GetTypeData(id);
  } catch (const engine::LookupError&) {
  }
  if (!prefab || !typeData) {
    engine::Debug::LogError("No building template for id " + std::to_string(id), this);
    return;
  }
  SpawnNewBuilding(*prefab, *typeData, midPoint);
}

VillageBuilding* BuildingSpawner::SpawnNewBuilding(const engine::PrefabRef& prefab, const BuildingTypeData& typeData,
                                                   engine::Vector2Int midPoint) {
  engine::Vector2Int spot;
  // Scanned before instantiating, so a full map leaves no object to clean up. The building may
  // land on another cell than the one asked for.
  if (!_gameGrid->ScanGridForNewBuild(midPoint, typeData.scale, spot)) {
    engine::Debug::LogError("Map is full", this);
    return nullptr;
  }
  VillageBuilding* building = InstantiateAt(prefab, spot);
  if (!building) return nullptr;
  building->SetTypeData(&typeData);
  // Tracked before it is initialised, so if that throws, the next request can still cancel the
  // half-made building.
  _buildProcessingBuilding = building;
  building->InitializeForFirstBuild(spot, TownHallRecord(), staticDataWriter->staticData, HutCount());
  // Raised after initialisation, so listeners receive filled shared data, with the cell really
  // used and not the one requested.
  if (_mapInputAction) _mapInputAction->OnSpawnNewBuilding.Invoke(building->SharedData(), spot);
  return building;
}

// Only forgets the building, and does not destroy it. Confirming does the same and ignores the
// record it is given.
void BuildingSpawner::OnCancelBuildingBuildHandler() { _buildProcessingBuilding.reset(); }

void BuildingSpawner::OnCompleteBuildingBuildForDataHandler(BuildingContentPtr) { _buildProcessingBuilding.reset(); }

void BuildingSpawner::OnRemoveBuildingHandler(engine::Vector2Int midPoint) {
  if (!dataProvider) return;
  // The record goes first, so the provider's update no longer contains it. The building object
  // itself is not touched here.
  dataProvider->BuildingMapData().RemoveBuilding(midPoint);
  dataProvider->OnBuildingUpgrade();
}

void BuildingSpawner::CheckDuplicateOrAddId(int id) {
  if (std::find(_idList.begin(), _idList.end(), id) != _idList.end()) {
    engine::Debug::LogError("Duplicate id: " + std::to_string(id), this);
    return;
  }
  // Nothing clears the list, so an id counts as seen for as long as this spawner lives.
  _idList.push_back(id);
}

}  // namespace InVillage::Buildings
